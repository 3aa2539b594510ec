// PrintLogo: TPrintLogo, a title block printed below the plot: a bitmap at its left and lines of text beside it.
#include "plot/PrintLogo.h"

#include "graph/Graph.h"
#include "graph/GraphMemIniFile.h"
#include "graph/GraphUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// The font size ReadFont falls back to when the section has no FontSize key.
constexpr int32_t DefaultFontSize = 10;

// Appends each non-empty line of a defaults record to lines and keeps any lines already there;
// Record only needs a Lines range of strings.
template <typename Record>
void TakeDefaultLines(const Record &record, QStringList &lines)
{
    for (const QString &line : record.Lines)
        if (!line.isEmpty())
            lines << line;
}

} // namespace

TFontStyles FontStyleOfLetters(const QString &letters)
{
    TFontStyles style;
    if (letters.contains(QLatin1Char('B')))
        style += fsBold;
    if (letters.contains(QLatin1Char('I')))
        style += fsItalic;
    if (letters.contains(QLatin1Char('U')))
        style += fsUnderline;
    return style;
}

// Always writes the letters in the order B, I, U, so Save followed by ReadFont keeps bold, italic
// and underline; any other style in the set is dropped.
QString LettersOfFontStyle(TFontStyles style)
{
    QString letters;
    if (style.contains(fsBold))
        letters += QLatin1Char('B');
    if (style.contains(fsItalic))
        letters += QLatin1Char('I');
    if (style.contains(fsUnderline))
        letters += QLatin1Char('U');
    return letters;
}

void TPrintLogo::LoadBitmap(const QString &fileName)
{
    // Clears the image first, so a missing file or one that fails to load leaves a null bitmap
    // rather than the previous picture.
    Bitmap = QImage();
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        Bitmap.load(fileName);
}

// With no file name it takes the graph's ini file. The system section is built only from built-in
// defaults and returns without opening a file; every other section reads its image, lines and font
// from Section of that file.
TPrintLogo::TPrintLogo(TGraph *graph, const QString &section, const QString &fileName)
    : Graph(graph), Section(section), FileName(fileName)
{
    if (FileName.isEmpty() && Graph)
        FileName = Graph->IniFileName;
    if (Section == SystemLogoSection) {
        const TSystemLogoDefaults &d = SystemLogoDefaults;
        TakeDefaultLines(d, Lines);
        Font = TCanvasFont{};
        Font.Name = d.FontName;
        Font.Size = d.FontSize;
        Font.Style = FontStyleOfLetters(d.FontStyle);
        Justify = d.Justification;
        if (!d.ImageFile.isEmpty()) {
            // The default image is looked up relative to the program directory and is kept only
            // when it exists there.
            const QString path = QDir(GraphProgramDir()).filePath(d.ImageFile);
            if (QFileInfo(path).isFile()) {
                BitmapFileName = path;
                LoadBitmap(path);
            }
        }
        return;
    }
    TGraphMemIniFile file(FileName);
    const bool project = Section == ProjectLogoSection;
    // Only the project section has a default image. A stored path to a file that no longer exists
    // is cleared, so the next Save writes it empty.
    BitmapFileName = file.GetText(Section, QStringLiteral("LogoImage"), project ? ProjectLogoDefaults.ImageFile : QString());
    if (!BitmapFileName.isEmpty() && !QFileInfo(BitmapFileName).isFile())
        BitmapFileName.clear();
    LoadBitmap(BitmapFileName);
    const int32_t count = file.GetInt(Section, QStringLiteral("LogoLines"), 0);
    for (int32_t n = 0; n < count; ++n)
        Lines << file.GetText(Section, QStringLiteral("LogoLine") + QString::number(n), QString());
    // A project block with no stored lines takes its default lines; if those are empty too and
    // there is no picture, one line with the current date and time is added.
    if (project && Lines.isEmpty()) {
        TakeDefaultLines(ProjectLogoDefaults, Lines);
        if (Lines.isEmpty() && Bitmap.isNull())
            Lines << QStringLiteral("Date: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    }
    if (Section == OwnerLogoSection && Lines.isEmpty())
        TakeDefaultLines(OwnerLogoDefaults, Lines);
    // Every section except the project one falls back to the owner default font name.
    ReadFont(file, project ? ProjectLogoDefaults.FontName : OwnerLogoDefaults.FontName);
}

// The lines come from the caller, not the file; only font and justification are read from the
// comment section, with Arial as the default name. The caller owns the returned block.
TPrintLogo *TPrintLogo::CreateFromMemo(TGraph *graph, const QStringList &lines, const QString &fileName)
{
    auto *logo = new TPrintLogo;
    logo->Graph = graph;
    logo->Section = CommentLogoSection;
    logo->FileName = !fileName.isEmpty() ? fileName : (graph ? graph->IniFileName : QString());
    logo->Lines = lines;
    TGraphMemIniFile file(logo->FileName);
    logo->ReadFont(file, QStringLiteral("Arial"));
    return logo;
}

void TPrintLogo::ReadFont(TCustomGraphIniFile &file, const QString &defaultName)
{
    // Resets the font first, so fields not read here keep the type's defaults.
    Font = TCanvasFont{};
    Font.Name = file.GetText(Section, QStringLiteral("FontName"), defaultName);
    Font.Size = file.GetInt(Section, QStringLiteral("FontSize"), DefaultFontSize);
    Font.Color = file.GetInt(Section, QStringLiteral("FontColor"), 0);
    Font.Style = FontStyleOfLetters(file.GetText(Section, QStringLiteral("FontStyle"), QString()));
    Justify = file.GetInt(Section, QStringLiteral("LinesJustify"), 0);
}

void TPrintLogo::Save()
{
    if (FileName.isEmpty() && Graph)
        FileName = Graph->IniFileName;
    TGraphMemIniFile file(FileName);
    file.PutText(Section, QStringLiteral("LogoImage"), BitmapFileName);
    // Comment lines are not written, since CreateFromMemo takes them from the caller.
    if (Section != CommentLogoSection) {
        file.PutInt(Section, QStringLiteral("LogoLines"), int32_t(Lines.size()));
        for (qsizetype n = 0; n < Lines.size(); ++n)
            file.PutText(Section, QStringLiteral("LogoLine") + QString::number(n), Lines[n]);
    }
    file.PutText(Section, QStringLiteral("FontName"), Font.Name);
    file.PutInt(Section, QStringLiteral("FontSize"), Font.Size);
    file.PutInt(Section, QStringLiteral("FontColor"), Font.Color);
    file.PutText(Section, QStringLiteral("FontStyle"), LettersOfFontStyle(Font.Style));
    file.PutInt(Section, QStringLiteral("LinesJustify"), Justify);
}

void TPrintLogo::Draw()
{
    if (!Canvas)
        return;
    TCanvas &canvas = *Canvas;
    // Fills the block white and outlines it in black only when Borders is set, then clears the
    // brush so the text paints no background.
    canvas.SetBrush(TCanvasBrush{clWhite, bsSolid});
    canvas.SetPenColor(Borders ? clBlack : clWhite);
    canvas.SetPenMode(pmCopy);
    canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    canvas.SetBrushStyle(bsClear);
    const int32_t hb = Rect.Bottom - Rect.Top;

    int32_t pictureRight = Rect.Left;
    // The picture slot is the bitmap's width scaled to the block height. For example, a 200 by 100
    // bitmap in a block 60 high gives a slot 120 wide. Here 60/100 = 0.6, which rounds down to a
    // scale of 0.5, so the image is drawn 100 by 50 at offset 10, 5.
    if (Bitmap.width() > 0 && Bitmap.height() > 0 && hb > 0) {
        pictureRight = Rect.Left + int32_t(std::lround(double(hb) * Bitmap.width() / Bitmap.height()));
        // The largest power of two that keeps the bitmap within the height.
        const double c = std::exp2(std::floor(std::log2(double(hb) / Bitmap.height())));
        const int32_t w = int32_t(std::lround(Bitmap.width() * c));
        const int32_t h = int32_t(std::lround(Bitmap.height() * c));
        const int32_t x = Rect.Left + int32_t(std::lround((pictureRight - Rect.Left - w) / 2.0));
        const int32_t y = Rect.Top + int32_t(std::lround((hb - h) / 2.0));
        if (Graph && Graph->Printing())
            StretchBitmapToPrinter(canvas, TRect{x, y, x + w, y + h}, Bitmap.convertToFormat(QImage::Format_RGB32));
        else
            canvas.StretchDraw(x, y, x + w, y + h, Bitmap);
    }

    TCanvasFont font = Font;
    // The preview draws text at twice the stored size; Font itself is left unchanged.
    if (PreviewDrawing)
        font.Size *= 2;
    canvas.SetFont(font);
    int32_t sum = 0;
    for (const QString &line : Lines)
        sum += canvas.TextHeight(line);
    int32_t y = Rect.Top;
    // Lines that fit are centred at their own heights. Otherwise they start at the top and each
    // step is scaled by hb/sum. For example, three lines of 30 in a block 60 high give a sum of
    // 90, so each step becomes 20.
    const bool fits = sum < hb;
    if (fits)
        y = Rect.Top + (hb - sum) / 2;
    canvas.SetTextAlign(0);
    for (const QString &line : Lines) {
        const int32_t width = canvas.TextWidth(line);
        // Justify 0 starts each line at the picture's right edge, 1 ends it 5 units in from the
        // block's right edge, and 2 centres it in the space right of the picture; every line is
        // then moved 2 units right.
        int32_t x = pictureRight;
        if (Justify == 1)
            x = Rect.Right - width - 5;
        else if (Justify == 2)
            x = (pictureRight + Rect.Right - width) / 2;
        canvas.TextOut(x + 2, y, line);
        const int32_t height = canvas.TextHeight(line);
        y += fits ? height : int32_t(std::lround(double(height) * hb / sum));
    }
}
