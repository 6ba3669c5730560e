// Every dialog of the program's resources as assistive technology meets it: the name of
// each control, the label that gives it, and the group box it is read in.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <ostream>
#include <vector>

#include "widgets/control_id.h"
#include "widgets/dialog_procedure.h"
#include "resources/resource_ids.h"
#include "pages/page_fixture.h"
#include "support/labelled_by.h"
#include "support/qt_printers.h"
#include "support/row_name.h"

namespace pages_test {
namespace {

// A control by its id, or a static text without one (id -1) by the text it shows.
struct Pin {
    // -1 marks a static text that has no id and is found by its text instead.
    int id;
    const char* name;   // the accessible name; for a static text without an id, its text
    const char* label;  // the text of the label whose buddy it is; null for none
    const char* box;    // the title of the group box it is read in; null for none
};

// One dialog of the resources, with the pins expected in it.
struct DialogCase {
    const char* name;
    int dialogId;
    bool page;  // a notebook page, built inside its window
    std::vector<Pin> pins;
};

// Names each row in test output by the dialog it checks.
void PrintTo(const DialogCase& each, std::ostream* out) { *out << each.name; }

// For a real id, asks the dialog for the control. Otherwise returns the first QLabel whose text
// equals the name, or null when none matches, which the test turns into a failure.
QWidget* Find(const HostDialog& dialog, const Pin& pin) {
    if (pin.id != -1) return dialog.control(pin.id);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == QString::fromUtf8(pin.name)) return label;
    }
    return nullptr;
}

// Scans every label in the dialog for the one whose buddy is this widget; the first match wins,
// and null means no label gives the control its name.
QLabel* BuddyLabelOf(const HostDialog& dialog, const QWidget& widget) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == &widget) return label;
    }
    return nullptr;
}

// Walks up the parents from the widget, stopping at the dialog itself, and returns the nearest
// group box, so only boxes inside the dialog count.
QGroupBox* EnclosingBox(const HostDialog& dialog, const QWidget& widget) {
    for (QWidget* each = widget.parentWidget(); each && each != &dialog; each = each->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(each)) return box;
    }
    return nullptr;
}

// Qt returns null when no accessible interface exists for the widget, which is why the pin checks
// assert before using it.
QAccessibleInterface* Accessible(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget); }

class AccessibleNamesTest : public PageTest, public testing::WithParamInterface<DialogCase> {
protected:
    // A missing template is reported with ADD_FAILURE and returns null, which the test's ASSERT
    // then stops on. Pages are built by CreatePage inside the fixture's window. Other dialogs are
    // created with that window as owner, shown, and kept in topLevel so they live until TearDown.
    HostDialog* build(const DialogCase& each) {
        const host::DialogTemplate* layout = ExecutableResources().dialog(each.dialogId);
        if (!layout) {
            ADD_FAILURE() << "no dialog " << each.dialogId;
            return nullptr;
        }
        if (each.page) return CreatePage(each.dialogId, procedure);
        topLevel = HostDialog::Create(*layout, procedure, window.get());
        EXPECT_TRUE(testing_support::ShowAndActivate(*topLevel));
        return topLevel.get();
    }

    // Before the window that owns it.
    void TearDown() override {
        topLevel.reset();
        PageTest::TearDown();
    }

    // Names come from the template alone; what the procedure does is not needed here.
    widgets::DialogProcedure procedure;
    std::unique_ptr<HostDialog> topLevel;
};

TEST_P(AccessibleNamesTest, EachControlIsNamedByItsLabelAndReadInItsBox) {
    const DialogCase& each = GetParam();
    HostDialog* dialog = build(each);
    ASSERT_NE(dialog, nullptr);

    // Ids of every pin seen, checked against the dialog's controls at the end.
    std::vector<int> pinned;
    for (const Pin& pin : each.pins) {
        SCOPED_TRACE(testing::Message() << pin.id << " " << pin.name);
        QWidget* control = Find(*dialog, pin);
        ASSERT_NE(control, nullptr);
        // Static texts push -1, which the final scan skips anyway.
        pinned.push_back(pin.id);

        QLabel* label = BuddyLabelOf(*dialog, *control);
        if (pin.label) {
            ASSERT_NE(label, nullptr);
            // Besides naming the control, the label must still show its text.
            EXPECT_EQ(label->text(), QString::fromUtf8(pin.label)) << "the label shows as it did";
            EXPECT_EQ(control->accessibleName(), QString::fromUtf8(pin.name));
            // Assistive technology reads the accessible interface, so the name is checked there as
            // well as on the widget.
            EXPECT_TRUE(testing_support::ReportedAsLabelledBy(*control, *label));
            ASSERT_NE(Accessible(*control), nullptr);
            EXPECT_EQ(Accessible(*control)->text(QAccessible::Name), QString::fromUtf8(pin.name));
        } else {
            // gtest evaluates the streamed message only when the check fails, so label->text()
            // runs only when a label was found.
            EXPECT_EQ(label, nullptr) << label->text().toStdString();
            ASSERT_NE(Accessible(*control), nullptr);
            // Without a label, the name must come from the control itself.
            EXPECT_EQ(Accessible(*control)->text(QAccessible::Name), QString::fromUtf8(pin.name));
        }

        QGroupBox* box = EnclosingBox(*dialog, *control);
        if (pin.box) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), QString::fromUtf8(pin.box));
            // The box's own accessible name is what is read as the group around the control.
            EXPECT_EQ(Accessible(*box)->text(QAccessible::Name), QString::fromUtf8(pin.box));
        } else {
            // As at the label check, box->title() is evaluated only when a box was found.
            EXPECT_EQ(box, nullptr) << box->title().toStdString();
        }
    }

    // No control that takes the focus is left out of the table, nor without a name.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        const int id = widgets::ControlId(widget);
        // Controls without an id, and those that never take the focus, are not required to be
        // pinned.
        if (id == -1 || widget->focusPolicy() == Qt::NoFocus) continue;
        EXPECT_NE(std::find(pinned.begin(), pinned.end(), id), pinned.end()) << "control " << id << " has no pin";
        // Either source of a name is enough; a control fails only when both are empty.
        EXPECT_FALSE(widget->accessibleName().isEmpty() && Accessible(*widget)->text(QAccessible::Name).isEmpty())
            << "control " << id << " has no name";
    }
}

// Each row must pin every focusable control with an id in its dialog, because the final scan fails
// any that is left out.
INSTANTIATE_TEST_SUITE_P(
    Resources, AccessibleNamesTest,
    testing::Values(
        DialogCase{"Template page",
                   ResourceId::TemplatePage,
                   true,
                   {{301, "Template", "Template", "Template"},
                    {-1, "Template", nullptr, "Template"},
                    {1201, "Description", nullptr, "Template"},
                    {302, "Text", nullptr, "Template"}}},
        DialogCase{"Component page",
                   ResourceId::PartPage,
                   true,
                   {{-1, "Class name", nullptr, "Component"},
                    {401, "Class name", "Class name", "Component"},
                    {402, "Short name", "Short name", "Component"},
                    {403, "Category", "Category", "Component"},
                    {404, "Kind", "Kind", "Component"},
                    {405, "Display Name", nullptr, "Component"},
                    {406, "Display Name", "Display Name", "Component"}}},
        DialogCase{"Settings page",
                   ResourceId::SettingsPage,
                   true,
                   {{-1, "Author", nullptr, "Copyright"},
                    {501, "Author", "Author", "Copyright"},
                    {502, "Company", "Company", "Copyright"},
                    {503, "Year(s)", "Year(s)", "Copyright"},
                    {504, "Dravon Kelvo 2.x", nullptr, "Compiler"},
                    {505, "Dravon Tamsin 3.0", nullptr, "Compiler"},
                    {506, "Runtime", "Runtime", "OpenDoc Directories"},
                    {507, "Toolkit", "Toolkit", "OpenDoc Directories"},
                    {508, "Public files", "Public files", "OpenDoc Directories"},
                    {-1, "Output", nullptr, "OpenDoc Directories"},
                    {509, "Output", "Output", "OpenDoc Directories"}}},
        DialogCase{"Add Template",
                   ResourceId::AddTemplateDialog,
                   false,
                   {{1301, "Template file", "Template file", nullptr},
                    {1302, "Add", nullptr, nullptr},
                    {2, "Close", nullptr, nullptr},
                    {3, "Help", nullptr, nullptr}}},
        DialogCase{"Remove Template",
                   ResourceId::RemoveTemplateDialog,
                   false,
                   {{1401, "Templates", "Templates", nullptr},
                    {-1, "Text", nullptr, nullptr},
                    {1403, "Remove", nullptr, nullptr},
                    {2, "Close", nullptr, nullptr},
                    {3, "Help", nullptr, nullptr}}},
        DialogCase{"Product information",
                   ResourceId::ProductInfoDialog,
                   false,
                   {{-1, "Dravon Quorvel", nullptr, nullptr}, {1, "Close", nullptr, nullptr}}},
        DialogCase{"Loading", ResourceId::LoadingDialog, false, {{-1, "Loading templates ...", nullptr, nullptr}}}),
    testing_support::ByRowName());

}  // namespace
}  // namespace pages_test
