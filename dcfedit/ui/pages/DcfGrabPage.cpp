/*
 * Builds the grab and trigger combo boxes and binds each to an engine parameter by id, leaving
 * updating and validation to the base class.
 */
#include "dcfedit/ui/pages/DcfGrabPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "dcfedit/ui/pages/PageControls.h"

using namespace pagecontrols;

CDcfGrabPage::CDcfGrabPage(CView* view) : CPageEditor(view, IDD_DCF_GRAB_PAGE, QStringLiteral("Grab Mode"))
{
    auto* grid = new QGridLayout(this);
    QGridLayout* grab = GridOf(Group(grid, QStringLiteral("Grab Characteristics"), 0, 0));
    Row(grab, 0, QStringLiteral("Grab mode:"), Combo(this, 6014));
    Row(grab, 1, QStringLiteral("Grab activation mode:"), Combo(this, 6023));
    QComboBox* startOn = Combo(this, 6021);
    Row(grab, 2, QStringLiteral("Starting on:"), startOn);
    startOn->hide();
    // Relies on Row having put the label in column 0 of grid row 2, the row number passed just
    // above. If the rows are renumbered, this position has to change with them, or another row's
    // label is hidden instead. Hiding the combo box alone would leave its caption standing.
    grab->itemAtPosition(2, 0)->widget()->hide();
    QGridLayout* trigger = GridOf(Group(grid, QStringLiteral("Trigger Signal Characteristics"), 1, 0));
    Row(trigger, 0, QStringLiteral("Signal:"), Combo(this, 6025));
    Row(trigger, 1, QStringLiteral("Format:"), Combo(this, 6017));
    Row(trigger, 2, QStringLiteral("Polarity:"), Combo(this, 6019));
    grid->setRowStretch(2, 1);
}

void CDcfGrabPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    BindParameters(*this, dx,
                   {{6021, "GGRB_STARTON"},
                    {6025, "GGRB_TRG_SIGNAL"},
                    {6014, "GGRB_MODE"},
                    {6019, "GGRB_TRG_POL"},
                    {6017, "GGRB_TRG_FORMAT"},
                    {6023, "GGRB_ACTIVATION"}});
}
