// PrintLogo: TPrintLogo, a title block printed below the plot: a bitmap at its left and lines of text beside it.
#pragma once

#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QStringList>

class QPlainTextEdit;
class TGraph;

// The four blocks, in print order.
inline const QString SystemLogoSection = QStringLiteral("System LOGO");
inline const QString OwnerLogoSection = QStringLiteral("Owner LOGO");
inline const QString ProjectLogoSection = QStringLiteral("Project LOGO");
inline const QString CommentLogoSection = QStringLiteral("Comment Logo");

class TPrintLogo
{
public:
    // A block read from its section of the settings file (the graph's
    // IniFileName when none is named); the program title is fixed content.
    TPrintLogo(TGraph *graph, const QString &section, const QString &fileName);
    // The description block: the memo's lines, font and alignment stored.
    static TPrintLogo *CreateFromMemo(TGraph *graph, const QStringList &lines, const QString &fileName);

    void Save();
    // Into Rect on Canvas; Borders draws its frame black, else white.
    void Draw();
    // The bitmap from a file: empty when the file does not read.
    void LoadBitmap(const QString &fileName);

    TRect Rect;
    TCanvas *Canvas = nullptr;
    bool Borders = true;
    QImage Bitmap;
    QString BitmapFileName;
    TCanvasFont Font;
    // 0 left, 1 right, 2 centre.
    int32_t Justify = 0;
    TGraph *Graph = nullptr;
    QString Section;
    QString FileName;
    QStringList Lines;

private:
    TPrintLogo() = default;
    void ReadFont(class TCustomGraphIniFile &file, const QString &defaultName);
};

// Font style letters "B", "I", "U" and back.
TFontStyles FontStyleOfLetters(const QString &letters);
QString LettersOfFontStyle(TFontStyles style);
