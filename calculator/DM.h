#pragma once

// The data module: the common dialogs the windows share.

#include <QObject>

#include "platform/CommonDialogs.h"
#include "platform/FileDialogs.h"

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);

    TSaveDialog SaveDialog1;
    TColorDialog ColorDialog1;
    TPrintDialog PrintDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;
    TFontDialog FontDialog1;
    TOpenDialog OpenDialog1;
};
