/*
 * Checks that MeasureTextBox measures in the widget's own font. A larger font gives a wider box
 * with a higher ascent, and the ascent matches QFontMetrics.
 */
#include "widgets/text_box.h"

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

    const widgets::TextBox smallBox = widgets::MeasureTextBox(small, "XXXProduct i");
    const widgets::TextBox largeBox = widgets::MeasureTextBox(large, "XXXProduct i");
    EXPECT_GT(largeBox.width, smallBox.width);
    EXPECT_GT(largeBox.ascent, smallBox.ascent);
    EXPECT_EQ(smallBox.ascent, QFontMetrics(small.font()).ascent());
    EXPECT_GT(widgets::MeasureTextBox(small, "XXXProduct info").width, smallBox.width);
}

}  // namespace
