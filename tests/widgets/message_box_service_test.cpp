#include "widgets/qt_message_box_service.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QWidget>

#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/row_name.h"

namespace {

using host::MessageBoxRequest;
using host::MessageIcon;
using testing_support::ModalBoxDismisser;

struct BoxCase {
    const char* name;
    MessageBoxRequest request;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class QtMessageBoxServiceTest : public testing::TestWithParam<BoxCase> {};

TEST_P(QtMessageBoxServiceTest, ShowsTitleTextAndIconWithOkAlone) {
    widgets::QtMessageBoxService service;
    const BoxCase& c = GetParam();
    ModalBoxDismisser dismisser;
    EXPECT_EQ(service.show(c.request), host::MessageBoxButtonOk);
    ASSERT_FALSE(dismisser.timedOut());
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    const testing_support::ModalBoxRecord& box = dismisser.boxes()[0];
    EXPECT_EQ(box.title, QString::fromStdString(c.request.title));
    EXPECT_EQ(box.text, QString::fromStdString(c.request.text));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.textFormat, Qt::PlainText) << "texts are never read as markup";
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.modality, Qt::ApplicationModal) << "without an owner nothing narrower can be blocked";
    EXPECT_FALSE(box.hasParent) << "without an owner the box belongs to the desktop";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBoxServiceTest,
    testing::Values(BoxCase{"Error", {"Error", "Drive is not valid", {MessageIcon::Error, true}}, QMessageBox::Critical},
                    BoxCase{"Information",
                            {"Successful Completion", "Generation of component source files completed successfully.",
                             {MessageIcon::Information, true}},
                            QMessageBox::Information},
                    // Markup and ampersands are shown as written.
                    BoxCase{"LiteralText", {"", "<b>Math & Statistics</b> — Zoë", {}}, QMessageBox::Information}),
    testing_support::ByRowName());

TEST(QtMessageBoxServiceOwnerTest, OwnerIsTheBoxesParent) {
    widgets::QtMessageBoxService service;
    QWidget owner;
    owner.show();
    MessageBoxRequest request{"", "Function not yet available", {MessageIcon::Information, false}, &owner};
    ModalBoxDismisser dismisser;
    service.show(request);
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    EXPECT_TRUE(dismisser.boxes()[0].hasParent);
    EXPECT_EQ(dismisser.boxes()[0].modality, Qt::WindowModal) << "a box blocks its owner, never the help window";
}

}  // namespace
