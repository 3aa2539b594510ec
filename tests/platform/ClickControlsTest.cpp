// The plain check box and radio group: one click per change, whether the user or code makes it.
#include "platform/ClickControls.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ClickControls, TheCheckBoxClicksOncePerChangeByUserOrCode)
{
    TCheckBox box(QStringLiteral("Visible"));
    box.show();
    QSignalSpy clicks(&box, &TCheckBox::Click);
    box.setChecked(true);
    box.setChecked(true); // no change, no click
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ClickControls, TheRadioGroupClicksOncePerIndexChangeByUserOrCode)
{
    TRadioGroup group;
    group.setItems({QStringLiteral("Space"), QStringLiteral("Comma"), QStringLiteral("Tab")});
    group.setColumns(2);
    group.show();
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItemIndex(2);
    group.setItemIndex(2);
    group.setItemIndex(7); // outside the items: nothing
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(group.Button(2)->isChecked());
    QRadioButton *comma = group.Button(1);
    QTest::mouseClick(comma, Qt::LeftButton, {}, QPoint(6, comma->height() / 2));
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_FALSE(group.Button(2)->isChecked());
    EXPECT_EQ(clicks.count(), 2);
    // A click on the checked button changes nothing and keeps it checked.
    QTest::mouseClick(comma, Qt::LeftButton, {}, QPoint(6, comma->height() / 2));
    EXPECT_TRUE(comma->isChecked());
    EXPECT_EQ(clicks.count(), 2);
    // Fewer items: an index past them is dropped quietly.
    group.setItems({QStringLiteral("Space")});
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 2);
}
