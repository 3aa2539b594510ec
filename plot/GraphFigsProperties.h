// GraphFigsProperties: TfmFigsProperties, the modal dialog that edits one figure's line, fill or note text and font.
#pragma once

#include "platform/Canvas.h"
#include "platform/Color.h"

#include <QDialog>

#include <memory>

class TFig;
class TMonoLine;
class TNoteText;
namespace Ui {
class TfmFigsProperties;
}

class TfmFigsProperties : public QDialog
{
public:
    explicit TfmFigsProperties(QWidget *parent = nullptr);
    ~TfmFigsProperties() override;

    // Each runs the dialog and answers true for "&OK". Lines, arrows and
    // pencil lines; rectangles and ellipses; notes (a new one has no Apply).
    bool EditLine(TMonoLine &fig);
    bool EditRectangle(TMonoLine &fig);
    bool EditNote(TNoteText &note, bool isNew);

    Ui::TfmFigsProperties *Controls() const { return ui_.get(); }

private:
    enum class Mode { Line, Rectangle, Note };
    void ShowLineControls(TMonoLine &fig, Mode mode);
    bool Run();
    // Writes the dialog's values into the figure, then repaints its graph.
    void WriteFigure();
    void ColorClick();
    void BackColorClick();
    void FontClick();

    std::unique_ptr<Ui::TfmFigsProperties> ui_;
    TFig *fig_ = nullptr;
    Mode mode_ = Mode::Line;
    TColor penColor_ = 0;
    TColor backColor_ = 0;
    TCanvasFont font_;
};
