// GraphMarkerStyles: TfmMarkerStyle, the symbol dialog for a series' markers or for four values of a symbol figure.
#pragma once

#include "graph/Graph.h"
#include "platform/Color.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <memory>

class QListWidget;
class TSeries;
namespace GraphValidates {
class TIntValidate;
}
namespace Ui {
class TfmMarkerStyle;
}

// The list's entries stand for the marker styles 0 to 26.
inline constexpr int MarkerStyleEntries = 27;
QString MarkerStyleName(int style);

class TfmMarkerStyle : public QDialog
{
public:
    explicit TfmMarkerStyle(QWidget *parent = nullptr);
    ~TfmMarkerStyle() override;

    // Series mode: every change goes to the series at once. `seriesList` is
    // the caller's list of series (items hold their TSeries* as a pointer
    // in Qt::UserRole), or none; its selected series follow the series.
    bool Execute(TSeries &series, QListWidget *seriesList);
    // Value mode: on OK the four values receive the dialog's.
    bool EditValues(uint8_t &style, int32_t &size, TColor &firstColor, TColor &secondColor);

    Ui::TfmMarkerStyle *Controls() const { return ui_.get(); }
    bool Loading() const { return loading_; }
    // The symbol of a style drawn at run time, as the list and preview show it.
    QImage StyleImage(int style, TColor fill, TColor pen, int pixels);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Select(int style);
    void ShowPreview(int style);
    void MarkerClicked();
    void SizeChanged();
    void ColorClick(bool fill);
    void CloseClick();
    void Redraw();
    std::vector<TSeries *> SelectedSeries() const;

    std::unique_ptr<Ui::TfmMarkerStyle> ui_;
    // The graph the list's symbols are drawn with.
    QImage sampleImage_;
    std::unique_ptr<TGraph, TGraph::Deleter> sampleGraph_;
    std::unique_ptr<GraphValidates::TIntValidate> sizeValidate_;
    TSeries *series_ = nullptr;
    QListWidget *seriesList_ = nullptr;
    bool loading_ = false;
    uint8_t style_ = 0;
    int32_t size_ = 0;
    TColor firstColor_ = 0;
    TColor secondColor_ = 0;
};
