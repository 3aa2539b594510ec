// ChartEditor (fields): the editor's own binding rules, and the typed values checked when a page or the editor is left.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include <QAction>

ControlBinding::TThen TfmChartEditor::Refilling(PageFill fill)
{
    return [this, fill] { Refill(fill); };
}

TfmChartEditor::Setting<bool> TfmChartEditor::Command(QAction *TChartEditorLinks::*command,
                                                      Setting<bool> setting, bool toggles)
{
    return {setting.Read, [this, command, setting, toggles](const bool &on) {
                if (setting.Read() == on)
                    return;
                // The command toggles its check mark: from the other state it
                // lands on the one chosen.
                if (QAction *action = links_.*command; action && toggles)
                    action->setChecked(!on);
                RunCommand(links_.*command, setting, on);
            }};
}

ControlBinding::TEditRule TfmChartEditor::Commanded()
{
    return [this](const std::function<void()> &write) {
        if (Loading || !chart_)
            return false;
        write();
        return true;
    };
}

bool TfmChartEditor::CheckFields(QWidget *within)
{
    QTabWidget *pages = ui_->pcEditor;
    for (const auto &f : binder_.Fields()) {
        QLineEdit *edit = f->Edit();
        if (!within->isAncestorOf(edit) || !edit->isEnabled())
            continue;
        QWidget *page = edit;
        while (page && page->parentWidget() && pages->indexOf(page) < 0)
            page = page->parentWidget();
        if (!page || !edit->isVisibleTo(page) || f->Untouched())
            continue;
        if (const std::optional<double> value = f->Accepted()) {
            binder_.Apply(*f, *value);
            continue;
        }
        Loading = true;
        pages->setCurrentWidget(page);
        page_ = pages->currentIndex();
        Loading = false;
        binder_.CheckValue(*f);
        return false;
    }
    return true;
}
