// Button captions wider than their room are drawn smaller, and come back to
// their font when they fit again.

#include "calculator/CaptionFit.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(CaptionFit, ACaptionShrinksToFitAndGrowsBackAsItChanges)
{
    QWidget root;
    root.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("OK"), &root);
    button->setGeometry(0, 0, 60, 24);
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    CaptionFit::KeepCaptionsWhole(root);
    root.show();
    root.grab(); // the captions are fitted as they are painted
    EXPECT_EQ(button->font().pointSizeF(), 10.0);

    button->setText(QStringLiteral("Calculate all"));
    root.grab();
    EXPECT_LT(button->font().pointSizeF(), 10.0);
    root.grab(); // painted again unchanged: the fit stays
    const qreal fitted = button->font().pointSizeF();
    EXPECT_LT(fitted, 10.0);

    // A wider room takes a larger size; the short caption its own font.
    button->resize(90, 24);
    root.grab();
    EXPECT_GT(button->font().pointSizeF(), fitted);
    button->setText(QStringLiteral("OK"));
    root.grab();
    EXPECT_EQ(button->font().pointSizeF(), 10.0);

    // A font the program gives is the caption's font from then on: fitted
    // at once where the caption does not fit in it.
    button->setText(QStringLiteral("Calculate all of it"));
    root.grab();
    button->setFont(QFont(QStringLiteral("Arial"), 12));
    root.grab();
    EXPECT_LT(button->font().pointSizeF(), 12.0);
    button->setText(QStringLiteral("OK"));
    root.grab();
    EXPECT_EQ(button->font().pointSizeF(), 12.0);
}
