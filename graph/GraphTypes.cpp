/*
 * Defines the three global logo-default records and fills them while static objects are
 * initialised. Each record gets empty lines and image name, the default font at size 10, no style
 * and justification 0. The system logo also gets a first line, and the other two get black text.
 * ResetLogoDefaults can be called again later to restore these same values. GraphProgramDir passes
 * the call on to DataFolder::ProgramDir.
 */
#include "graph/GraphTypes.h"

#include "platform/DataFolder.h"

TSystemLogoDefaults SystemLogoDefaults;
TProjectLogoDefaults ProjectLogoDefaults;
TOwnerLogoDefaults OwnerLogoDefaults;

namespace {

// These three definitions (DefaultLogoFont, the records and logosInitialised) come before
// logosInitialised in the same file. So they are built before ResetLogoDefaults reads or writes
// them at start-up. Moving any of them below it would hand it an unbuilt object.
const QString DefaultLogoFont = QStringLiteral("Times New Roman");
constexpr int32_t DefaultLogoFontSize = 10;

template <typename Logo>
void resetCommon(Logo &logo)
{
    for (QString &line : logo.Lines)
        line.clear();
    logo.ImageFile.clear();
    logo.FontName = DefaultLogoFont;
    logo.FontSize = DefaultLogoFontSize;
    logo.FontStyle.clear();
    logo.Justification = 0;
}

// The records hold their stored values from the start of the program.
const bool logosInitialised = (ResetLogoDefaults(), true);

} // namespace

void ResetLogoDefaults()
{
    resetCommon(SystemLogoDefaults);
    SystemLogoDefaults.Lines[0] = QStringLiteral("Plot component, version 1.0");
    resetCommon(ProjectLogoDefaults);
    ProjectLogoDefaults.FontColor = clBlack;
    resetCommon(OwnerLogoDefaults);
    OwnerLogoDefaults.FontColor = clBlack;
}

QString GraphProgramDir()
{
    return DataFolder::ProgramDir();
}
