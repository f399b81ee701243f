#pragma once

#include <QObject>
#include <QtGlobal>

namespace qz::messages {

// One framework message, shaped like a window message and delivered synchronously. Both
// parameters are pointer-sized because they carry object references: the second parameter of a
// dataset message is the relation data source concerned, the first the field of
// DSM_FIELDCANTNULL or the form of a close request. objectParam() packs such a reference and
// objectFrom() unpacks it again; a plain number stays a number. The result is 0 when sent.
struct TgwxMessage {
    quint32 number = 0;
    qintptr wParam = 0; // first parameter
    qintptr lParam = 0; // second parameter
    qintptr result = 0;

    static qintptr objectParam(const QObject* object) { return reinterpret_cast<qintptr>(object); }
    // The object a parameter carries, or nullptr when it is 0 or not a T. The parameter must be 0
    // or come from objectParam() for an object that is still alive.
    template <class T> static T* objectFrom(qintptr param) {
        return qobject_cast<T*>(reinterpret_cast<QObject*>(param));
    }
};

// The framework message numbers. Controls and the host rely on them: never renumber.
inline constexpr quint32 DSM_CUSTOM = 20000;
inline constexpr quint32 DSM_APPEND = 20001;
inline constexpr quint32 DSM_CANCEL = 20002;
inline constexpr quint32 DSM_COPY = 20003;
inline constexpr quint32 DSM_DELETE = 20004;
inline constexpr quint32 DSM_EDIT = 20005;
inline constexpr quint32 DSM_SAVE = 20006;
inline constexpr quint32 DSM_FIND = 20007;
inline constexpr quint32 DSM_OPEN = 20008;
inline constexpr quint32 DSM_CLOSE = 20009;
inline constexpr quint32 DSM_REFRESH = 20010;
inline constexpr quint32 DSM_NEXT = 20013;
inline constexpr quint32 DSM_PRIOR = 20014;
inline constexpr quint32 DSM_NORECORD = 20021;
inline constexpr quint32 DSM_BROWSE = 20022;
inline constexpr quint32 DSM_RELATEDEDIT = 20023;
inline constexpr quint32 DSM_ENABLEBUTTONS = 20024;
inline constexpr quint32 DSM_DISABLEBUTTONS = 20025;
inline constexpr quint32 DSM_FIELDCANTNULL = 20026;
inline constexpr quint32 DSM_ENTERONLAST = 20029;
inline constexpr quint32 DSM_BEFOREDELETE = 20031;
inline constexpr quint32 DSM_APPLYSETTINGS = 20032;
inline constexpr quint32 DSM_GRIDEDIT = 20034;
inline constexpr quint32 DSM_GRIDBROWSE = 20035;
inline constexpr quint32 DSM_UPDATEBATCH = 20036;
inline constexpr quint32 DSM_CANCELBATCH = 20037;
inline constexpr quint32 DSM_INBATCHON = 20038;
inline constexpr quint32 DSM_INBATCHOFF = 20039;
inline constexpr quint32 DSM_BEFOREPOST = 20040;

// Numbers that the host uses without a DSM_ name of their own.
// Sent by a hot key; nothing in the module handles it.
inline constexpr quint32 QZM_HOTKEY_20015 = 20015;
// The host asks for the form in the first parameter to be closed.
inline constexpr quint32 QZM_CLOSEFORM = 20027;
// Meant for the host's main form only; never broadcast to the module's objects.
inline constexpr quint32 QZM_HOSTMAINFORM = 20028;
// Sent by a hot key; nothing in the module handles it.
inline constexpr quint32 QZM_HOTKEY_20030 = 20030;
// Sent to the host's main window before a file download from smFileManage (parameters
// $000A000C, $00970001) and after it (-1, -1).
inline constexpr quint32 QZM_FILEDOWNLOAD = 20041;
// A screen reapplies its dictionary texts.
inline constexpr quint32 QZM_APPLYDICTIONARY = 20044;
// A screen opens the runtime designer.
inline constexpr quint32 QZM_OPENDESIGNER = 20046;

// Commands are routed to the relations; every other number is broadcast.
constexpr bool isCommandMessage(quint32 number) {
    return (number >= DSM_APPEND && number <= DSM_REFRESH) ||
           (number >= DSM_GRIDEDIT && number <= DSM_CANCELBATCH);
}

} // namespace qz::messages
