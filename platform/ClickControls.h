// ClickControls: TCheckBox and TRadioGroup, the plain check box and radio group whose click handlers also run on changes made by code.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QStringList>

#include <vector>

class QGridLayout;
class QRadioButton;

// Click() once per change of the check state, by the user or by code.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TCheckBox(QWidget *parent = nullptr);
    explicit TCheckBox(const QString &text, QWidget *parent = nullptr);

signals:
    void Click();
};

// A framed group of radio buttons, one per item, laid out in columns.
// Click() once per change of ItemIndex, by the user or by code.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    // New buttons, none checked; an index past the last item becomes -1
    // without a click.
    const QStringList &Items() const { return items_; }
    void setItems(const QStringList &items);
    // -1 for none; other values outside the items change nothing.
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    int Columns() const { return columns_; }
    void setColumns(int columns);
    QRadioButton *Button(int index) const;

signals:
    void Click();

private:
    void Rebuild();

    QStringList items_;
    std::vector<QRadioButton *> buttons_;
    QGridLayout *layout_ = nullptr;
    int itemIndex_ = -1;
    int columns_ = 1;
};
