/*
 * Checks the undo list a graph owns. Each Add puts two entries on the list: first a marker with
 * code ucMarker, then the entry carrying the object. The control and menu item passed to the
 * constructor are disabled while the list is empty and enabled once it holds entries. Clear
 * empties the list and releases any shared copies it held.
 */
#include "graph/GraphUndo.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

TEST(GraphUndo, ControlAndMenuItemFollowTheList)
{
    QAction item(nullptr);
    QPushButton button;
    ASSERT_TRUE(item.isEnabled());
    TGraphUndo undo(&button, &item);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(button.isEnabled());

    int series = 0;
    // One Add puts two entries on the list: the ucMarker entry first, then the entry carrying the
    // object and its code.
    undo.Add(&series, ucSelected);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(button.isEnabled());
    ASSERT_EQ(undo.Entries.size(), 2u);
    EXPECT_EQ(undo.Entries[0].Code, ucMarker);
    EXPECT_EQ(undo.Entries[0].Code, 15);
    EXPECT_EQ(undo.Entries[1].Code, 3);
    EXPECT_EQ(undo.Entries[1].Object, &series);

    undo.Clear();
    EXPECT_TRUE(undo.Entries.empty());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(button.isEnabled());
}

TEST(GraphUndo, KeepsCopiesOfDeletedObjects)
{
    TGraphUndo undo; // a graph's own list: no control, no menu item
    auto copy = std::make_shared<double>(4.5);
    std::weak_ptr<double> watch = copy;
    undo.Add(std::static_pointer_cast<void>(copy), ucDeleted);
    // The test drops its own reference, so a live weak_ptr shows the list still holds the copy,
    // and Clear releases it.
    copy.reset();
    ASSERT_EQ(undo.Entries.size(), 2u);
    EXPECT_EQ(undo.Entries[1].Code, 11);
    EXPECT_EQ(*static_cast<double *>(undo.Entries[1].Object), 4.5);
    EXPECT_FALSE(watch.expired());
    undo.Clear();
    EXPECT_TRUE(watch.expired());
}

TEST(GraphUndo, SurvivesItsControlBeingDeleted)
{
    auto item = std::make_unique<QAction>(nullptr);
    TGraphUndo undo(nullptr, item.get());
    // The menu item is destroyed before Add and Clear, and the list still ends empty.
    item.reset();
    int point = 0;
    undo.Add(&point, ucMarkerHidden);
    undo.Clear();
    EXPECT_TRUE(undo.Entries.empty());
}
