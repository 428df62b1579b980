#pragma once
// The "Channel" pages: the input channel and, where the board has one, the
// sync channel, each list entry with its channel value. The family pages
// fill the lists by colour mode, board type or camera format; the Tarsel TV
// page also drives the tuner.

#include <cstdint>
#include <string>
#include <vector>

#include "knobset/core/PageChoices.h"
#include "knobset/ui/DigPP.h"

class QComboBox;
class QLabel;

class CDigPPChannel : public CDigPP {
    Q_OBJECT

public:
    CDigPPChannel();
    void Refresh() override;

    virtual void FillInputList();
    virtual void FillSyncList();
    int32_t InputValueAt(int index) const { return ValueAt(m_inputValues, index); }
    int32_t SyncValueAt(int index) const { return ValueAt(m_syncValues, index); }
    int InputIndexOf(int32_t value) const { return IndexOf(m_inputValues, value); }
    int SyncIndexOf(int32_t value) const { return IndexOf(m_syncValues, value); }

protected:
    // The dialogs of the derived pages (241 Tarsel, 248 Halvik).
    enum class Layout { Standard, Tarsel, Halvik };
    CDigPPChannel(Layout layout);
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    virtual void OnInputChosen(int index);
    void SetInputEntries(const ChoiceList& entries);
    void SetSyncEntries(const ChoiceList& entries);
    // Selects the index in the list when it is not the selection already.
    static void Select(QComboBox* list, int index);
    void EnableSync(bool enable);

    QLabel* m_syncLabel = nullptr;
    QComboBox* m_inputList = nullptr;
    QComboBox* m_syncList = nullptr;
    std::vector<int32_t> m_inputValues;
    std::vector<int32_t> m_syncValues;
};

// Fennix, Dravio and Zelmar: lists by colour mode and board type.
class CDigPPChannelNumbered : public CDigPPChannel {
    Q_OBJECT

public:
    void Refresh() override;

protected:
    int32_t ChannelCount() const;

    int32_t m_colorMode = 0;
};

class CDigPPChannelFen : public CDigPPChannelNumbered {
    Q_OBJECT

public:
    void FillInputList() override;
    void FillSyncList() override;
};

class CDigPPChannelDravio : public CDigPPChannelNumbered {
    Q_OBJECT

public:
    void FillInputList() override;
    void Refresh() override;
};

class CDigPPChannelZelmar : public CDigPPChannelNumbered {
    Q_OBJECT

public:
    void FillInputList() override;
    void FillSyncList() override;
};

// Halvik: the input channels as four check boxes (red, green, blue, alpha).
class CDigPPChannelHal : public CDigPPChannel {
    Q_OBJECT

public:
    CDigPPChannelHal();
    void Refresh() override;

protected:
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
};

// Tarsel standard boards.
class CDigPPChannelTar : public CDigPPChannel {
    Q_OBJECT

public:
    CDigPPChannelTar();
    void FillInputList() override;
    void Refresh() override;

protected:
    bool OnInitDialog() override;
    void EnableTuner(bool enable);
    void ShowTuner(bool show);

    std::string m_formatName;
};

class CDigPPChannelTarRGB : public CDigPPChannelTar {
    Q_OBJECT

public:
    void FillInputList() override;
    void Refresh() override;

protected:
    void OnInputChosen(int index) override;
};

class CDigPPChannelTarTV : public CDigPPChannelTar {
    Q_OBJECT

public:
    void FillInputList() override;
    void Refresh() override;

protected:
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    void OnInputChosen(int index) override;
    void ReadTunerChannel();

private:
    int32_t m_tvChannel = 2;
    int m_bandIndex = 1;  // 0 cable, 1 regular
};
