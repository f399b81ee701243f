#pragma once

#include <QtGlobal>

namespace qz::host {

// Window messages that screens send to the host program, shared by both sides.

// The system's WM_COPYDATA window message: wParam is the sender's window, lParam points to a
// copy-data block.
inline constexpr quint32 WM_COPYDATA_MESSAGE = 0x004A;

// The copy-data block of WM_COPYDATA, field for field.
struct CopyDataBlock {
    quintptr dwData = 0;
    quint32 cbData = 0;
    const void* lpData = nullptr;
};

// The data word (and byte count) with which the message settings screen asks the host to update
// the server-side configuration of the message service; the block carries no data.
inline constexpr quintptr MessageServiceUpdate = 10096;

// Whether a WM_COPYDATA's lParam is the message service's update request.
inline bool isMessageServiceUpdate(qintptr lParam) {
    const auto* block = reinterpret_cast<const CopyDataBlock*>(lParam);
    return block && block->dwData == MessageServiceUpdate;
}

} // namespace qz::host
