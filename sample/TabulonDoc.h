// CTabulonDoc: the sample's document. It has no data of its own: its file holds the
// state of the report controls of its views (the columns with their sort and group
// orders, the control's and the header's options), written and read by the controls'
// ArchiveState.
//
// A control keeps what it read from a damaged stream and does not say that it failed. So
// a file is read whole first; it must begin as the states this program writes do (the
// format's marker and schema) and the controls must read it exactly to its end, or
// their previous state is put back and the file is reported as not a layout.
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
