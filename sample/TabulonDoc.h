// CTabulonDoc: the sample's document. It has no data of its own: its file holds the
// state of the report controls of its views (the columns with their sort and group
// orders, the control's and the header's options), written and read by the controls'
// ArchiveState.
//
// A control keeps what it read from a damaged stream, so a file is read whole first and
// given to the controls only when they read all of it; otherwise their previous state
// is put back and the file is reported as not a layout.
#pragma once

#include "framework/app/Document.h"

class CTabulonDoc : public CDocument
{
    DECLARE_DYNCREATE(CTabulonDoc)
public:
    CTabulonDoc() = default;

    // Overridables
    void Serialize(CArchive& archive) override;
};
