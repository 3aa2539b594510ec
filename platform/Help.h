#pragma once

// The program's two help files: the calculator's ("Nolix.hlp") and the plot
// library's ("Plot.HLP"). Their topics are our own HTML pages in the
// resources, ":/help/calc/<topic>.html" and ":/help/plot/<topic>.html", each
// folder with its "contents.html".

#include <QString>

class QTextBrowser;
class QWidget;

enum class HelpFile { Calculator, Plot };

// Shows a topic of a help file in the help window (one window, reused); a
// topic without a page of its own shows the contents page. Asked for from a
// modal window, the help window stays usable beside it while it is open.
void Help(HelpFile file, int topic);

// The same for a help file given by name, as the windows hold it: the file
// name without its folder, in any letter case. False (and nothing shown) for
// a name that is neither help file.
bool Help(const QString &helpFileName, int topic);

// Shows a page of a help file by its name, at a section when one is named
// after "#" ("surface.html#editor").
void HelpSection(HelpFile file, const QString &pageAndSection);

// The page a topic shows, as a resource path.
QString HelpPage(HelpFile file, int topic);

// The help window, created on first use; its browser is named "helpBrowser".
QWidget &HelpWindow();
QTextBrowser &HelpBrowser();
