#pragma once
// CMultiTap, "Tap Configuration" (Tarsel-II/CL, Halvik, Fennix-II): the
// user picks the tap destinations in an 8 x 8 grid of check boxes, of which
// the fourteen live ones stand for bits 0 to 13 of the tap configuration
// (core/MultiTapPreview.h); the page keeps the mask, taken from the member
// TAP_CONFIG once, validates it as GTAP_CONFIGURATION after every click and
// shows in four bitmap buttons what each destination buffer receives.

#include <array>

#include "uidrivers/pages/BoardFormPage.h"
#include "uidrivers/pages/core/MultiTapPreview.h"

class CBitmapButton;
class QAbstractButton;

class CMultiTap : public CBoardFormPage {
    Q_OBJECT

public:
    CMultiTap();

    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    const CTapSelection& GetSelection() const { return m_selection; }
    // The picture of each destination button, 1049 to 1052, as last shown.
    const std::array<uint32_t, 4>& GetDestinationPictures() const { return m_pictures; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void BuildTapGrid();
    void OnTapClicked(const TapBox& box);
    void ShowPreview();

    std::array<QAbstractButton*, kTapBoxes.size()> m_tapBoxes{};
    std::array<CBitmapButton*, kTapDestinationIds.size()> m_destinations{};
    CTapSelection m_selection;
    std::array<uint32_t, 4> m_pictures{};
};
