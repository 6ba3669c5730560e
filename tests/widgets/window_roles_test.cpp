// What a screen reader is told each kind of window is: a window of its own is a frame,
// an owned one a dialog and a page a panel, whatever Qt class stands behind them.
#include "widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <ostream>

#include "widgets/dialog_fixtures.h"
#include "support/row_name.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

enum class Kind { Unowned, Owned, Child };

struct RoleCase {
    const char* name;
    Kind kind;
    QAccessible::Role role;
};

void PrintTo(const RoleCase& c, std::ostream* out) { *out << c.name; }

class WindowRoleTest : public testing::TestWithParam<RoleCase> {};

TEST_P(WindowRoleTest, RoleFollowsTheKindOfWindow) {
    const RoleCase& c = GetParam();
    RecordingProcedure procedure;
    std::unique_ptr<HostDialog> main = HostDialog::Create(Dialog(100, "Main", 200, 100, SecondaryFrame, {}), procedure);
    ASSERT_TRUE(testing_support::ShowAndActivate(*main));
    const host::DialogTemplate asked = Dialog(900, "Asked", 100, 60, SecondaryFrame, {});
    std::unique_ptr<HostDialog> made;
    HostDialog* dialog = main.get();
    if (c.kind == Kind::Owned) {
        made = HostDialog::Create(asked, procedure, main.get());
        dialog = made.get();
    } else if (c.kind == Kind::Child) {
        dialog = HostDialog::CreateChild(asked, procedure, *main);
    }
    ASSERT_NE(dialog, nullptr);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), c.role);
    if (dialog->isWindow()) {
        EXPECT_EQ(told->text(QAccessible::Name), dialog->windowTitle());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowRoleTest,
                         testing::Values(RoleCase{"a window of its own", Kind::Unowned, QAccessible::Window},
                                         RoleCase{"an owned dialog", Kind::Owned, QAccessible::Dialog},
                                         RoleCase{"a page inside a window", Kind::Child, QAccessible::Pane}),
                         testing_support::ByRowName());

}  // namespace
}  // namespace widgets_test
