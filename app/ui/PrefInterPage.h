#pragma once
// The Preferences "Interpreter" page (137) and its three children: the
// lines of the command buttons 32777-32779 (140), the interpreter's help
// and image folders (139) and its startup file (141). The page exists only
// with an interpreter; its OK gives the interpreter the new paths at once
// and sets the three command lines.

#include <QPushButton>
#include <array>
#include <string>

#include "app/ui/CategoryParentPage.h"

class IInterpreterHost;

class CPrefInterButtonsDlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    explicit CPrefInterButtonsDlg(QWidget* parent = nullptr);
    std::array<std::string, 3> m_lines;

protected:
    // Each bitmap button shows the pictures named by its caption with "U"
    // (up) and "D" (down) behind, at their size.
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;
};

class CPrefInterPathsDlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    CPrefInterPathsDlg(std::string helpFolder, std::string imageFolder, QWidget* parent = nullptr);
    std::string m_helpFolder;
    std::string m_imageFolder;

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;
};

class CPrefInterStartupDlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    explicit CPrefInterStartupDlg(std::string startupFile, QWidget* parent = nullptr);
    std::string m_startupFile;

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;
};

// A push button that shows an up and a down picture.
class CBitmapButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
    // Loads "<caption>U" and "<caption>D"; false (the caption stays) when
    // the up picture is missing.
    bool LoadBitmaps();

private:
    void ShowPicture(bool down);

    QPixmap m_up;
    QPixmap m_down;
};

class CPrefInterPage : public CCategoryParentPage {
    Q_OBJECT

public:
    explicit CPrefInterPage(IInterpreterHost& interpreter);

    CPrefInterButtonsDlg* m_pButtons = nullptr;
    CPrefInterPathsDlg* m_pPaths = nullptr;
    CPrefInterStartupDlg* m_pStartup = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    IInterpreterHost& m_interpreter;
};
