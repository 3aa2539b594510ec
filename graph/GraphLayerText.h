// GraphLayerText: the layer text file format: the open file, its lines of numbers and texts, and finding a layer's reader by class name.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

class TGraph;
class TLayer;

// A layer text file held in memory: lines written (saved Windows-1252 with
// CR LF) or lines read (any line end). The caller opens and closes it.
class TLayerTextFile
{
public:
    TLayerTextFile() = default;
    explicit TLayerTextFile(const QByteArray &content);

    // Reads a whole file; false when it cannot be read.
    bool Load(const QString &path, QString *error = nullptr);
    // Writes the lines through a temporary file renamed over the old one.
    bool Save(const QString &path, QString *error = nullptr) const;
    QByteArray Content() const;

    void WriteLine(const QString &line);
    // Throws ELayerTextRead at the end of the file.
    QString ReadLine();
    bool Eof() const { return FPosition >= FLines.size(); }
    // A read went past the end.
    bool HitEnd() const { return FHitEnd; }

private:
    QStringList FLines;
    qsizetype FPosition = 0;
    bool FHitEnd = false;
};

// A line that cannot be read as its record says.
class ELayerTextRead : public std::runtime_error
{
public:
    ELayerTextRead() : std::runtime_error("layer text read failure") {}
};

// One line of a record being written: numbers separated by one blank; a
// positive real keeps its own leading blank.
class TLayerLineWriter
{
public:
    TLayerLineWriter &Int(int64_t value);
    TLayerLineWriter &Flag(bool value);
    // The 23-character scientific form.
    TLayerLineWriter &Real(double value);
    // The rest of the line, after one blank.
    TLayerLineWriter &Text(const QString &text);
    // A blank after the last number (the shortcut line).
    TLayerLineWriter &EndBlank();
    const QString &Line() const { return FLine; }

private:
    void separate();
    QString FLine;
    bool FFirst = true;
};

// One line of a record being read: numbers separated by any blanks, then
// an optional text to the end of the line. Every reader throws
// ELayerTextRead on an item that does not parse or is missing.
class TLayerLineReader
{
public:
    explicit TLayerLineReader(const QString &line) : FLine(line) {}
    int32_t Int();
    // An integer brought to the nearer end of the range when beyond it: a
    // hand-edited size must not overflow the paint.
    int32_t IntIn(int32_t low, int32_t high);
    // An integer of 0 to 255.
    uint8_t Byte();
    // True only for exactly 1.
    bool Flag();
    // A finite real.
    double Real();
    // The rest of the line without blanks around it.
    QString Text();

private:
    QString token();
    QString FLine;
    qsizetype FPosition = 0;
};

// The reader of a layer class: reads the record after its class-name line,
// adds the layer to the graph when it is read far enough, and returns it
// (none when nothing was added).
using TLayerLoader = std::function<TLayer *(TGraph &graph, TLayerTextFile &file)>;

// "TSeries", "TFitSeries" and "TMatrixSeries" have their own readers; any
// other name shows "Invalid Class Name" and gives the base layer's reader.
TLayerLoader FindClassByName(const QString &name);

// The class name a layer's record carries.
QString LayerClassName(const TLayer &layer);

// The whole file: the number of layers, then each layer's record.
void SaveLayersToText(TGraph &graph, TLayerTextFile &file);
