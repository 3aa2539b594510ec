// GraphFields: TfmFields, the dialog that links the required fields of an import to the named fields of a header line.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class TfmFields;
}

class TfmFields : public QDialog
{
public:
    explicit TfmFields(QWidget *parent = nullptr);
    ~TfmFields() override;

    void Setup(const QStringList &required, const QStringList &input);
    // The input field (from 0) linked to the required field; -1 for none.
    int LinkOf(int required) const;
    // Links the selected entries of both lists.
    void LinkClick();

    Ui::TfmFields *Controls() const { return ui_.get(); }

private:
    void TidyMemo();

    std::unique_ptr<Ui::TfmFields> ui_;
    std::vector<int> links_;
};
