#pragma once
// The page and sheet tests' fixtures: a simulated board, a sheet of its
// family with its digitizer, and the user's actions on controls.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "knobset/ui/FamilySheets.h"
#include "platform/qt/GuiBridge.h"
#include "tests/knobset/KnobsetTestSupport.h"

namespace knobsettest {

// A board with a sheet of its family; pages added by the test are shown in
// it. The sheet is not built by the page flags.
class SheetHarness {
public:
    explicit SheetHarness(const BoardSpec& spec, const std::string& format = "Q_DEFAULT", int32_t flag = Q_DEFAULT)
        : board(spec, format, flag),
          sheet(CreateKnobsetForSystemType(QsysInquire(board.system, Q_SYSTEM_TYPE, nullptr)))
    {
        if (!board.digitizer) qFatal("the simulated board has no digitizer (one of its family still allocated?)");
        sheet->SetSystem(static_cast<int32_t>(board.system));
        sheet->SetDigitizer(static_cast<int32_t>(board.digitizer));
    }
    ~SheetHarness()
    {
        pages.clear();
        sheet.reset();
    }

    // Adds the page and shows it as the active page.
    template <class Page>
    Page* Show(Page* page)
    {
        pages.emplace_back(page);
        page->SetDigitizer(static_cast<int32_t>(board.digitizer));
        sheet->AddDigPage(page);
        sheet->show();
        sheet->SetActivePage(page);
        return page;
    }
    // Builds the sheet's own pages and shows it.
    void Build(int32_t flags = 0xFFFF)
    {
        sheet->BuildPages(flags);
        sheet->show();
    }
    std::vector<std::string> PageClasses() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < sheet->GetPageCount(); ++i) names.push_back(sheet->GetPage(i)->metaObject()->className());
        return names;
    }
    size_t JournalCount() const { return sheet->Controller().Journal().Count(); }
    const CDigSetting* Entry(int32_t type) const
    {
        static CDigSetting found;
        for (const CDigSetting& e : sheet->Controller().Journal().Entries()) {
            if (e.type == type) return &(found = e);
        }
        return nullptr;
    }

    SimulatedBoard board;
    std::unique_ptr<CKnobset> sheet;
    std::vector<std::unique_ptr<CDigPP>> pages;
};

template <class Control = QWidget>
Control* Item(QWidget* page, int32_t id)
{
    return qobject_cast<Control*>(quillon::GetDlgItem(page, id));
}

// The user picks the entry with this text.
inline void Pick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable("no entry " + text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline QStringList Entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

// The user drags the slider to the value and lets it go.
inline void Drag(QSlider* slider, int value)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

}  // namespace knobsettest
