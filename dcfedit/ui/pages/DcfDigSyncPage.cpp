/*
 * Lays out three identical groups of sync controls plus two pulse check boxes, and ties each
 * control to an engine parameter by its numeric id. The ids passed to AddSyncLine in the
 * constructor must match those in DoDataExchange, since the id is the link between a control and
 * its parameter. When the page is validated, a list of member checks runs through this page's
 * parameter lookup.
 */
#include "dcfedit/ui/pages/DcfDigSyncPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include "dcfedit/core/pages/PageMemberChecks.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"

using namespace pagecontrols;

namespace {

// The ids of one sync line's group: output and input, each active, format, polarity.
struct SyncLineIds {
    const char* title;
    int32_t outActive, outFormat, outPolarity, inActive, inFormat, inPolarity;
};

void AddSyncLine(QWidget* page, QGridLayout* grid, int row, const SyncLineIds& ids)
{
    QGridLayout* line = GridOf(Group(grid, QString::fromLatin1(ids.title), row, 0));
    line->addWidget(Static(page, 0, QStringLiteral("Format")), 0, 2);
    line->addWidget(Static(page, 0, QStringLiteral("Polarity")), 0, 3);
    line->addWidget(Check(page, ids.outActive, QStringLiteral("Output Active")), 1, 0);
    line->addWidget(Combo(page, ids.outFormat), 1, 2);
    line->addWidget(Combo(page, ids.outPolarity), 1, 3);
    line->addWidget(Check(page, ids.inActive, QStringLiteral("Input Active")), 2, 0);
    line->addWidget(Combo(page, ids.inFormat), 2, 2);
    line->addWidget(Combo(page, ids.inPolarity), 2, 3);
}

}  // namespace

CDcfDigSyncPage::CDcfDigSyncPage(CView* view)
    : CPageEditor(view, IDD_DCF_DIGSYNC_PAGE, QStringLiteral("Digital Synchro."))
{
    auto* grid = new QGridLayout(this);
    // Ids follow the field order of SyncLineIds. For VSync, 6099, 6045 and 6088 are output active,
    // format and polarity, bound below to GSYC_DIG_V_OUT, GSYC_DIG_V_OUT_FOR and
    // GSYC_DIG_V_OUT_POL. All six are plain integers, so two swapped ids would compile and put a
    // parameter on the wrong control.
    AddSyncLine(this, grid, 0, {"&VSync", 6099, 6045, 6088, 6098, 6039, 6035});
    AddSyncLine(this, grid, 1, {"&HSync", 6097, 6095, 6090, 6096, 6094, 6089});
    AddSyncLine(this, grid, 2, {"&CSync", 6101, 6050, 6091, 6100, 6048, 6043});
    auto* pulses = new QHBoxLayout;
    pulses->addWidget(Check(this, 6092, QStringLiteral("Serration Pulse")));
    pulses->addWidget(Check(this, 6093, QStringLiteral("Equalization Pulse")));
    grid->addLayout(pulses, 3, 0);
    grid->setRowStretch(4, 1);
}

void CDcfDigSyncPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    BindParameters(*this, dx,
                   {{6045, "GSYC_DIG_V_OUT_FOR"}, {6039, "GSYC_DIG_V_IN_FOR"},  {6095, "GSYC_DIG_H_OUT_FOR"},
                    {6094, "GSYC_DIG_H_IN_FOR"},  {6050, "GSYC_DIG_C_OUT_FOR"}, {6048, "GSYC_DIG_C_IN_FOR"},
                    {6099, "GSYC_DIG_V_OUT"},     {6098, "GSYC_DIG_V_IN"},      {6092, "GVDT_DIG_CSYNC_SER"},
                    {6088, "GSYC_DIG_V_OUT_POL"}, {6035, "GSYC_DIG_V_IN_POL"},  {6090, "GSYC_DIG_H_OUT_POL"},
                    {6089, "GSYC_DIG_H_IN_POL"},  {6091, "GSYC_DIG_C_OUT_POL"}, {6043, "GSYC_DIG_C_IN_POL"},
                    {6097, "GSYC_DIG_H_OUT"},     {6096, "GSYC_DIG_H_IN"},      {6093, "GVDT_DIG_CSYNC_EQU"},
                    {6101, "GSYC_DIG_C_OUT"},     {6100, "GSYC_DIG_C_IN"}});
}

// The members one by one in place of every binding's check; the failures
// go to the error list and the page stays leavable.
bool CDcfDigSyncPage::ValidAll()
{
    // An earlier failed result or a missing engine skips the checks, yet still lets the page be
    // left.
    if (!GetLastResult() || !GetHandler()) return true;
    CAutoCorrectHint hint;
    RunPageMemberChecks([this](const char* identifier) { return GetGenParam(identifier); }, DigitalSynchroChecks(),
                        hint);
    // The result of the checks is dropped here, unlike on the Pixel Clock page, which returns it.
    return true;
}
