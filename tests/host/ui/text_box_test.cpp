/*
 * Checks that MeasureTextBox measures in the font of the widget it is given: a 30-pixel font gives
 * a wider box and a higher ascent than a 10-pixel font, the small ascent equals QFontMetrics'
 * ascent, and longer text measures wider.
 */
#include "host/ui/text_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

namespace {

TEST(TextBoxTest, FollowsTheWidgetsFont) {
    QWidget small;
    QFont font = small.font();
    font.setPixelSize(10);
    small.setFont(font);
    QWidget large;
    font.setPixelSize(30);
    large.setFont(font);

    const host::ui::TextBox smallBox = host::ui::MeasureTextBox(small, "XXXProduct i");
    const host::ui::TextBox largeBox = host::ui::MeasureTextBox(large, "XXXProduct i");
    EXPECT_GT(largeBox.width, smallBox.width);
    EXPECT_GT(largeBox.ascent, smallBox.ascent);
    EXPECT_EQ(smallBox.ascent, QFontMetrics(small.font()).ascent());
    EXPECT_GT(host::ui::MeasureTextBox(small, "XXXProduct info").width, smallBox.width);
}

}  // namespace
