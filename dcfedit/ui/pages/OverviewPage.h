#pragma once
// The Overview category's pages. COverviewPage is the read-only summary of
// the DCF being edited (camera, signal, timing, trigger, pixel clock,
// infofile revision, creation date, the board picture) with the one
// control on which the user picks the product of the board infofile.
// COverviewPageNoDCF is the only page of a document whose system takes no
// DCF: it lists the system's camera formats and lets the user pick one.
// Neither binds a parameter; both write their controls themselves.

#include <string>

#include "dcfedit/ui/PageEditor.h"

class CDibCtrl;
class QComboBox;

inline constexpr int32_t IDD_OVERVIEW_PAGE = 2508;
inline constexpr int32_t IDD_OVERVIEW_PAGE_NODCF = 6001;

class COverviewPage : public CPageEditor {
    Q_OBJECT

public:
    explicit COverviewPage(CView* view = nullptr);

    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    const std::string& GetCurrentProduct() const { return m_sProduct; }

protected:
    bool OnInitDialog() override;

private:
    void OnProductChosen();
    void SelectCurrentProduct();

    std::string m_sProduct;  // the product the list shows as selected
    QComboBox* m_pProducts;
};

class COverviewPageNoDCF : public CPageEditor {
    Q_OBJECT

public:
    explicit COverviewPageNoDCF(CView* view = nullptr);

    void Update(int32_t first) override;
    void Show() override {}
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;

private:
    void ShowSizeTexts();

    QComboBox* m_pFormats;
};

// The board picture of the document's system, shown as a background picture.
void LoadBoardPicture(CPageEditor& page, CDibCtrl& picture);
