#include "dcfedit/ui/DcfViewPages.h"

// The category pages are listed here as they are built.
const DcfViewPages& DefaultDcfViewPages()
{
    static const DcfViewPages pages;
    return pages;
}
