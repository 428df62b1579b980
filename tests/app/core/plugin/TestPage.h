#pragma once
// The page the test plug-in makes for WM_UISYSTEM_GETPAGE: its code (the
// destructor and Category) lives in the plug-in, so a page deleted after
// the plug-in was unloaded would crash.

#include <cstdint>

class TestPage {
public:
    explicit TestPage(int32_t category) : m_category(category) {}
    virtual ~TestPage();
    virtual int32_t Category() const;

private:
    int32_t m_category;
};
