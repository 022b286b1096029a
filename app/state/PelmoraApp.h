/*
 * Nine integer mode flags of the application object, each starting at zero; CMainFrame holds one
 * as its App member.
 */
#pragma once
#include <cstdint>

namespace pelmora {

// Mode flags of the application object.
struct CPelmoraApp {
    int32_t MultiPstMode = 0;
    int32_t MultiSplitByDate = 0;
    int32_t MultiSplitBySize = 0;
    int32_t SingleSplitByDate = 0;
    int32_t SingleSplitByMailId = 0;
    int32_t SingleSplitByFolders = 0;
    int32_t SingleSplitBySize = 0;
    int32_t SingleDateInLastMonths = 0;
    int32_t SingleDateBetween = 0;
};

}  // namespace pelmora
