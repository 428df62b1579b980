/*
 * Fills the two overview pages, one for a document with a DCF and one without. The first takes its
 * texts and product list from the engine, and a newly chosen product is applied, rechecked and
 * then passed on to the other pages. It keeps the product it last selected in m_sProduct, so Show
 * moves the list only when the engine's product has become a different one. The second page works
 * from the document: the chosen format name is stored there and the size and colour texts are
 * asked for again. Both hold back the signals of a combo while they select in it themselves.
 */
#include "dcfedit/ui/pages/OverviewPage.h"

#include "platform/qt/QorHeader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include <filesystem>

#include "app/ui/DibCtrl.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/core/pages/OverviewPageModel.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/AutoCorrectHint.h"
#include "engine/GenParamHandler.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kCameraName = 6134, kProducts = 6079, kPicture = 6118, kCameraSignal = 6125, kSize = 6133;
constexpr int32_t kVerticalTiming = 6126, kVideoSignal = 6127, kTriggerType = 6128, kCameraType = 6129;
constexpr int32_t kPixelClock = 6130, kCreationDate = 6132, kRevision = 6131;
// This is the same number as kCameraName. Each of the two pages creates just one of these
// controls, so the lookup by id stays clear.
constexpr int32_t kFormats = 6141, kSystemType = 6134;

void SetText(CPageEditor& page, int32_t id, const std::string& text)
{
    quillon::SetWindowText(page.GetDlgItem(id), QString::fromStdString(text));
}

// The "Product Description" group with the board picture on its second row.
QGridLayout* AddProductGroup(CPageEditor& page, QGridLayout* grid, int row)
{
    QGridLayout* product = GridOf(Group(grid, QStringLiteral("Product Description"), row, 0, 2));
    auto* picture = new CDibCtrl(&page);
    quillon::SetControlId(picture, kPicture);
    picture->setMinimumSize(160, 100);
    product->addWidget(picture, 1, 0, 1, 2);
    // Row 0 is left to the caller: COverviewPage puts its product list there, COverviewPageNoDCF
    // leaves it empty.
    return product;
}

}  // namespace

void LoadBoardPicture(CPageEditor& page, CDibCtrl& picture)
{
    picture.SetForegroundPalette(false);
    std::string name;
    page.GetBitmapFile(name);
    // With an empty name no file is loaded. A relative name is taken from the working directory,
    // while an absolute one replaces it, as the path operator / does.
    if (!name.empty()) picture.LoadFile((std::filesystem::path(page.GetWorkingDir()) / name).string());
}

// The page of a DCF ---------------------------------------------------------------

COverviewPage::COverviewPage(CView* view) : CPageEditor(view, IDD_OVERVIEW_PAGE, QStringLiteral("Overview"))
{
    auto* grid = new QGridLayout(this);
    Row(grid, 0, QStringLiteral("Camera:"), Static(this, kCameraName));
    m_pProducts = Combo(this, kProducts);
    AddProductGroup(*this, grid, 1)->addWidget(m_pProducts, 0, 0, 1, 2);
    QGridLayout* summary = GridOf(Group(grid, {}, 2, 0, 2));
    // The order is the order of the rows. The size has an empty label, so it reads as a second
    // line of the camera signal.
    const struct {
        const char* label;
        int32_t id;
    } rows[] = {{"Camera Signal:", kCameraSignal}, {"", kSize},
                {"Vertical Timing:", kVerticalTiming}, {"Video Signal:", kVideoSignal},
                {"Trigger Type:", kTriggerType},       {"Camera Type:", kCameraType},
                {"Pixel Clock:", kPixelClock},         {"Creation date:", kCreationDate},
                {"Infofile revision:", kRevision}};
    int row = 0;
    for (const auto& line : rows) Row(summary, row++, QString::fromLatin1(line.label), Static(this, line.id));
    grid->setRowStretch(3, 1);
}

bool COverviewPage::OnInitDialog()
{
    OnInitDialogNoUpdate();
    CGenParamHandler* engine = GetHandler();
    CDcfDoc* document = GetDcfDocument();
    if (engine) {
        // Without a document the system counts as allocated.
        const bool unallocated = document && document->IsSystemUnallocated();
        for (const std::string& product : OverviewProducts(*engine, unallocated))
            m_pProducts->addItem(QString::fromStdString(product));
        // m_sProduct must be set first, because SelectCurrentProduct searches for it.
        m_sProduct = engine->GetProductName();
        SelectCurrentProduct();
    }
    LoadBoardPicture(*this, *static_cast<CDibCtrl*>(GetDlgItem(kPicture)));
    Update(1);
    Show();
    return true;
}

void COverviewPage::SelectCurrentProduct()
{
    // Without the blocker this selection would send the same signals as a choice made by the user.
    const QSignalBlocker blocker(m_pProducts);
    // An entry may carry more text after the product name, so its start is compared. If nothing
    // matches, findText returns -1 and the list shows no selection.
    m_pProducts->setCurrentIndex(m_pProducts->findText(QString::fromStdString(m_sProduct), Qt::MatchStartsWith));
}

void COverviewPage::Show()
{
    CGenParamHandler* engine = GetHandler();
    // Without an engine the texts stay as they are and ShowDone is not reached.
    if (!engine) return;
    const OverviewTexts texts = ComputeOverviewTexts(*engine, IsDevelopperMode());
    SetText(*this, kCameraSignal, texts.cameraSignal);
    SetText(*this, kVerticalTiming, texts.verticalTiming);
    SetText(*this, kVideoSignal, texts.videoSignal);
    SetText(*this, kTriggerType, texts.triggerType);
    SetText(*this, kCameraType, texts.cameraType);
    SetText(*this, kPixelClock, texts.pixelClock);
    SetText(*this, kRevision, texts.revision);
    SetText(*this, kCreationDate, texts.creationDate);
    SetText(*this, kCameraName, texts.cameraName);
    SetText(*this, kSize, texts.size);
    if (engine->GetProductName() != m_sProduct) {
        m_sProduct = engine->GetProductName();
        SelectCurrentProduct();
    }
    ShowDone();
}

bool COverviewPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == kProducts && code == CBN_SELCHANGE) OnProductChosen();
    return CPageEditor::OnCommand(id, code, control);
}

void COverviewPage::OnProductChosen()
{
    CGenParamHandler* engine = GetHandler();
    if (!engine) return;
    CDcfDoc* document = GetDcfDocument();
    const int index = m_pProducts->currentIndex();
    // With nothing selected the index is -1, which is passed as products.size(), one past the last
    // product. The register computation is handed over as a callback and does nothing without a
    // document.
    ChangeOverviewProduct(*engine, index < 0 ? engine->products.size() : static_cast<size_t>(index),
                          m_pProducts->currentText().toStdString(), m_sProduct,
                          [document] { if (document) document->ComputeRegisters(false, true); });
    // The list is set from m_sProduct and not left on the clicked entry, so it agrees with what
    // the page has recorded.
    SelectCurrentProduct();
    CAutoCorrectHint hint;
    // The errors are rechecked after the product change, and the other pages are synchronised
    // last, so that they pick up the final state.
    engine->data.errorList.Recheck(*engine, &hint);
    UpdateDocumentDCFState();
    SynchronizeOtherPages();
}

// The page of a document without DCF -------------------------------------------------

COverviewPageNoDCF::COverviewPageNoDCF(CView* view)
    : CPageEditor(view, IDD_OVERVIEW_PAGE_NODCF, QStringLiteral("Overview"))
{
    auto* grid = new QGridLayout(this);
    m_pFormats = Combo(this, kFormats);
    Row(grid, 0, QStringLiteral("Camera format:"), m_pFormats);
    Row(grid, 1, QStringLiteral("System type:"), Static(this, kSystemType));
    AddProductGroup(*this, grid, 2);
    Row(grid, 3, QStringLiteral("Camera Signal:"), Static(this, kSize));
    Row(grid, 4, QStringLiteral("Video Signal:"), Static(this, kVideoSignal));
    grid->setRowStretch(5, 1);
}

bool COverviewPageNoDCF::OnInitDialog()
{
    CPageEditor::OnInitDialog();
    CDcfDoc* document = GetDcfDocument();
    // Without a document the page stays empty, but the dialog still counts as initialised.
    if (!document) return true;
    LoadBoardPicture(*this, *static_cast<CDibCtrl*>(GetDlgItem(kPicture)));
    std::vector<std::string> formats;
    document->GetCameraFormats(formats);
    {
        // An empty QComboBox makes its first added item current and signals it. That is not a
        // choice of the user, so signals are off until the list is full.
        const QSignalBlocker blocker(m_pFormats);
        for (const std::string& format : formats) m_pFormats->addItem(QString::fromStdString(format));
    }
    Update(1);
    Show();
    return true;
}

void COverviewPageNoDCF::Update(int32_t first)
{
    CDcfDoc* document = GetDcfDocument();
    if (!document) return;
    // The whole text is compared, ignoring case. A name that is not in the list leaves the
    // selection unchanged.
    const int found = m_pFormats->findText(QString::fromStdString(document->GetDigFormatName()), Qt::MatchFixedString);
    if (found >= 0 && found != m_pFormats->currentIndex()) {
        const QSignalBlocker blocker(m_pFormats);
        m_pFormats->setCurrentIndex(found);
    }
    // The system description is written only when first is 1, as in the call from OnInitDialog.
    if (first == 1) SetText(*this, kSystemType, document->GetSystemDescription());
    ShowSizeTexts();
}

// The size and colour of the format; both keep their text when the
// document has no system to ask.
void COverviewPageNoDCF::ShowSizeTexts()
{
    CDcfDoc* document = GetDcfDocument();
    int32_t sizeX = 0, sizeY = 0, bands = 0, bits = 0;
    // The four values are used only after GetFormatSize has returned true.
    if (!document || !document->GetFormatSize(sizeX, sizeY, bands, bits)) return;
    SetText(*this, kSize, FormatSizeText(sizeX, sizeY, bands, bits));
    SetText(*this, kVideoSignal, BandsColorText(bands));
}

bool COverviewPageNoDCF::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    CDcfDoc* document = GetDcfDocument();
    if (id == kFormats && code == CBN_SELCHANGE && document && m_pFormats->currentIndex() >= 0) {
        // The name must be stored before ShowSizeTexts, which asks the document for the size of
        // its format.
        document->SetDigFormatName(m_pFormats->currentText().toStdString());
        ShowSizeTexts();
        SynchronizeOtherPages();
    }
    return CPageEditor::OnCommand(id, code, control);
}
