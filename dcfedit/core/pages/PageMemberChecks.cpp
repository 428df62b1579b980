/*
 * Runs a page's table of parameter and member pairs through the parameters' own checks. A page
 * passes its lookup, one of the tables below and a hint; the runner resolves each identifier
 * through the lookup and hands the same hint to each check. The tables hold no state of the page,
 * so they are shared by all callers.
 */
#include "dcfedit/core/pages/PageMemberChecks.h"

#include "engine/Member.h"
#include "engine/NewGenParam.h"

bool RunPageMemberChecks(const PageParamLookup& find, const std::vector<PageMemberCheck>& rows,
                         CAutoCorrectHint& hint)
{
    // The row order decides which failure is met first: if the SYC_H_ITTL row fails, the
    // SYC_H_I422 row after it is not checked. An empty table passes.
    for (const PageMemberCheck& row : rows) {
        CNewGenParam* param = find(row.parameter);
        if (param && !param->CheckMember(row.member, &hint)) return false;
    }
    return true;
}

const std::vector<PageMemberCheck>& DigitalSynchroChecks()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. A parameter that covers two members has a row for each, as GSYC_DIG_H_IN_POL has for
    // SYC_H_IPOS and SYC_H_INEG.
    static const std::vector<PageMemberCheck> rows = {
        {"GSYC_DIG_H_IN", Mbr::SYC_H_IN},           {"GSYC_DIG_H_OUT", Mbr::SYC_H_OUT},
        {"GSYC_DIG_H_IN_FOR", Mbr::SYC_H_ITTL},     {"GSYC_DIG_H_IN_FOR", Mbr::SYC_H_I422},
        {"GSYC_DIG_H_IN_POL", Mbr::SYC_H_IPOS},     {"GSYC_DIG_H_IN_POL", Mbr::SYC_H_INEG},
        {"GSYC_DIG_H_OUT_FOR", Mbr::SYC_H_OTTL},    {"GSYC_DIG_H_OUT_FOR", Mbr::SYC_H_O422},
        {"GSYC_DIG_H_OUT_POL", Mbr::SYC_H_OPOS},    {"GSYC_DIG_H_OUT_POL", Mbr::SYC_H_ONEG},
        {"GSYC_DIG_V_IN", Mbr::SYC_V_IN},           {"GSYC_DIG_V_OUT", Mbr::SYC_V_OUT},
        {"GSYC_DIG_V_IN_FOR", Mbr::SYC_V_ITTL},     {"GSYC_DIG_V_IN_FOR", Mbr::SYC_V_I422},
        {"GSYC_DIG_V_IN_POL", Mbr::SYC_V_IPOS},     {"GSYC_DIG_V_IN_POL", Mbr::SYC_V_INEG},
        {"GSYC_DIG_V_OUT_FOR", Mbr::SYC_V_OTTL},    {"GSYC_DIG_V_OUT_FOR", Mbr::SYC_V_O422},
        {"GSYC_DIG_V_OUT_POL", Mbr::SYC_V_OPOS},    {"GSYC_DIG_V_OUT_POL", Mbr::SYC_V_ONEG},
        {"GSYC_DIG_C_IN", Mbr::SYC_C_IN},           {"GSYC_DIG_C_OUT", Mbr::SYC_C_OUT},
        {"GSYC_DIG_C_IN_FOR", Mbr::SYC_C_ITTL},     {"GSYC_DIG_C_IN_FOR", Mbr::SYC_C_I422},
        {"GSYC_DIG_C_IN_POL", Mbr::SYC_C_IPOS},     {"GSYC_DIG_C_IN_POL", Mbr::SYC_C_INEG},
        {"GSYC_DIG_C_OUT_FOR", Mbr::SYC_C_OTTL},    {"GSYC_DIG_C_OUT_FOR", Mbr::SYC_C_O422},
        {"GSYC_DIG_C_OUT_POL", Mbr::SYC_C_OPOS},    {"GSYC_DIG_C_OUT_POL", Mbr::SYC_C_ONEG},
        {"GVDT_DIG_CSYNC_SER", Mbr::VDT_SER},       {"GVDT_DIG_CSYNC_EQU", Mbr::VDT_EQU},
    };
    return rows;
}

const std::vector<PageMemberCheck>& VideoTimingChecks()
{
    // GVDT_HORIZONTAL and GVDT_VERTICAL are looked up again for each of their rows, so the lookup
    // should give the same parameter every time.
    static const std::vector<PageMemberCheck> rows = {
        {"GVDT_HORIZONTAL", Mbr::VDT_HSYNC},   {"GVDT_HORIZONTAL", Mbr::VDT_HBPORCH},
        {"GVDT_HORIZONTAL", Mbr::VDT_HACTIVE}, {"GVDT_HORIZONTAL", Mbr::VDT_HFPORCH},
        {"GVDT_HORIZONTAL", Mbr::VDT_HTOTAL},  {"GVDT_VERTICAL", Mbr::VDT_VSYNC},
        {"GVDT_VERTICAL", Mbr::VDT_VBPORCH},   {"GVDT_VERTICAL", Mbr::VDT_VACTIVE},
        {"GVDT_VERTICAL", Mbr::VDT_VFPORCH},   {"GVDT_VERTICAL", Mbr::VDT_VTOTAL},
        {"GVDT_TYPE", Mbr::VDT_NOVERT},
    };
    return rows;
}

const std::vector<PageMemberCheck>& PixelClockChecks()
{
    static const std::vector<PageMemberCheck> rows = {
        {"GPCK_FREQUENCY", Mbr::PCK_FREQ},
        {"GPCK_OUT_FREQ", Mbr::PCK_OFREQDV},
    };
    return rows;
}
