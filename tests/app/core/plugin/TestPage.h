#pragma once
// The page the test plug-in makes for WM_UISYSTEM_GETPAGE: its code (what
// it answers and how it is deleted) lives in the plug-in, so a page used or
// deleted after the plug-in was unloaded would crash. Plain function
// pointers, so that the tests need none of the plug-in's type information.

#include <cstdint>

struct TestPage {
    int32_t category;
    int32_t (*Category)(const TestPage* page);
    void (*Delete)(TestPage* page);
};
