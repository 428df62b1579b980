#pragma once
// CClConfiguration, "Camera Link Configuration" (Tarsel-II/CL): binds the
// configuration type, the two channels' modes and enable boxes and the
// synchronisation source, and previews the configuration, each channel and
// the resulting data bus in pictures (core/ClConfigurationPreview.h). The
// preview follows every Show, every paint of the page and every click of
// an "Enable this channel" box.

#include "uidrivers/pages/BoardFormPage.h"
#include "uidrivers/pages/core/ClConfigurationPreview.h"

class CClConfiguration : public CBoardFormPage {
    Q_OBJECT

public:
    CClConfiguration();

    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    // What the preview shows now, from the engine and the boxes.
    ClConfigurationPreview ComputePreview();

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPreview();
};
