#pragma once
// CDcfCameraPage: the Camera page. It edits the DCF's two free texts, the
// camera name and the comments, which are header texts of the engine and
// not validated, and binds the camera's type, taps, count and convention.

#include "dcfedit/ui/PageEditor.h"

class QPlainTextEdit;

inline constexpr int32_t IDD_DCF_CAMERA_PAGE = 2514;

class CDcfCameraPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CDcfCameraPage(CView* view = nullptr);

    void Show() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void OnCameraNameLeft();
    void OnCommentsChanged();
    void ShowTexts();
    bool CommentsShown();

    CImagingEdit* m_pName;
    QPlainTextEdit* m_pComments;
};
