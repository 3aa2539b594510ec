#pragma once

// A PDF file's first page as ghostscript renders it, without smoothing (a
// line keeps its pixels' own colour). A null image when ghostscript is not
// installed or cannot read the file; GhostscriptInstalled tells the two apart.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool GhostscriptInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty();
}

inline QImage RenderedPdf(const QString &pdf, int dotsPerInch = 96)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    const QString png = pdf + QStringLiteral(".png");
    QProcess process;
    process.start(gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFirstPage=1", "-dLastPage=1",
                       "-sDEVICE=png16m", "-r" + QString::number(dotsPerInch), "-dGraphicsAlphaBits=1",
                       "-sOutputFile=" + png, pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(png);
}
