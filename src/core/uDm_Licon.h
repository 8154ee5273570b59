#pragma once
// The LICON data module: a plain data module created at start-up. Its LICON
// work (workbooks of tenders and contracts) comes with the LICON screens.

class TdmLicon {
public:
    TdmLicon() = default;
    ~TdmLicon() = default;   // its destroy handler does nothing
    TdmLicon(const TdmLicon&) = delete;
    TdmLicon& operator=(const TdmLicon&) = delete;
};

extern TdmLicon* dmLicon;
