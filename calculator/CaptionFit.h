#pragma once

// Captions of the calculator's buttons and radio items kept whole: a caption
// wider than its room is drawn in a smaller size of its font, down to 6
// points, rather than cut (the fixed window cannot grow with the text).

class QTabBar;
class QWidget;

namespace CaptionFit {

// Watches every button and radio item below `root`, now and as their
// captions change.
void KeepCaptionsWhole(QWidget &root);

// Tabs with a narrow margin beside their texts, so that many fit in a row;
// the texts are never elided.
void CompactTabs(QTabBar &bar);

} // namespace CaptionFit
