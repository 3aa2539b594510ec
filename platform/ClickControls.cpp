// ClickControls: TCheckBox and TRadioGroup, the plain check box and radio group whose click handlers also run on changes made by code.
#include "platform/ClickControls.h"

#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // Qt emits toggled for setChecked as well as for a user click, and only when the state really
    // changes, so Click follows each change once.
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

TCheckBox::TCheckBox(const QString &text, QWidget *parent) : TCheckBox(parent)
{
    setText(text);
}

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), layout_(new QGridLayout(this)) {}

void TRadioGroup::setItems(const QStringList &items)
{
    items_ = items;
    if (itemIndex_ >= int(items_.size()))
        itemIndex_ = -1;
    Rebuild();
}

void TRadioGroup::setColumns(int columns)
{
    // Values outside 1 to 16 are pinned: 0 becomes 1, and 20 becomes 16.
    columns_ = std::clamp(columns, 1, 16);
    Rebuild();
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)] : nullptr;
}

void TRadioGroup::Rebuild()
{
    for (QRadioButton *button : buttons_)
        delete button;
    buttons_.clear();
    const int count = int(items_.size());
    // This is the number of rows per column, rounded up, and buttons fill column by column: 5
    // items in 2 columns give 3 rows, so item 3 goes to row 0, column 1.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto *button = new QRadioButton(items_[i], this);
        // With auto-exclusion off, only setItemIndex unchecks the other buttons.
        button->setAutoExclusive(false);
        button->setChecked(i == itemIndex_);
        layout_->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        // Only a click that checks a button changes the index.
        connect(button, &QRadioButton::clicked, this, [this, i](bool checked) {
            // A click on the already checked button unchecks it; it is checked again, and neither
            // the index nor Click changes.
            if (checked)
                setItemIndex(i);
            else
                Button(i)->setChecked(true);
        });
        buttons_.push_back(button);
    }
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= int(items_.size()) || index == itemIndex_)
        return;
    itemIndex_ = index;
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[size_t(i)]->setChecked(i == index);
    emit Click();
}
