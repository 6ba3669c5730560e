// Wemblet's background-colour dialog as the host dialog builder makes it.
#include "host/resource_format/resource_module_loader.h"
#include "widgets/dialog_procedure.h"
#include "widgets/host_dialog.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The eight radio button ids of dialog 105, gray to white; after any click exactly one of them may
// be checked.
constexpr int ColourButtons[] = {28417, 28418, 28419, 28420, 28421, 28422, 28423, 28424};

TEST(WembletColourDialog, ChoosingOneColourClearsTheOtherSeven) {
    auto load = host::LoadResourceModuleFrom(QUORVEL_STAGE_DIR, "Wemblet");
    ASSERT_TRUE(load) << load.detail();
    const host::DialogTemplate* colours = load->dialog(105);
    ASSERT_NE(colours, nullptr);

    widgets::DialogProcedure procedure;
    auto dialog = widgets::HostDialog::Create(*colours, procedure);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // Across both columns and back again, so no pair of buttons is left unchecked.
    std::vector<int> order(std::begin(ColourButtons), std::end(ColourButtons));
    // After the plain walk the last click was 28424, so 28417 goes back to the first, then 28424,
    // 28421 and 28420 jump between the column at x 40 and the one at x 126.
    order.insert(order.end(), {28417, 28424, 28421, 28420});
    for (int chosen : order) {
        QRadioButton* button = dialog->radioButton(chosen);
        ASSERT_NE(button, nullptr) << chosen;
        QTest::mouseClick(button, Qt::LeftButton);
        // Every click checks all eight, the chosen one included, so a click that leaves its own
        // button unchecked also fails.
        for (int other : ColourButtons)
            EXPECT_EQ(dialog->isChecked(other), other == chosen) << "chose " << chosen << ", looked at " << other;
    }
}

}  // namespace
