/*
 * qzsm_module.h: how a host program opens the screens of libqzsm.
 *
 * The module exports exactly these three C functions. Texts are UTF-8. The host and the module
 * share the C allocator: a text the module hands out is allocated with malloc and released by
 * the host with free, and a text the host hands in for replacement must come from malloc (or be
 * NULL). Host and module run in one process with the same Qt libraries and QApplication; every
 * call is made on the user-interface thread.
 */
#ifndef QZSM_MODULE_H
#define QZSM_MODULE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The host's application object. */
typedef struct QzHostApplication {
    /* sizeof(QzHostApplication), for later extension. */
    unsigned int size;
    /* The host's main window, a QWidget*: it owns the module's windows, holds the QMdiArea that
     * MDI children join, and publishes the host object that the module talks to as the QObject*
     * property "MainFormControl" (see IMainFormControl.h). May be NULL. */
    void* mainForm;
    /* The host's executable file (UTF-8), whose icon forms without one receive. May be NULL. */
    const char* executablePath;
} QzHostApplication;

/*
 * Creates the form of the registered class `formClassName`, assigns the properties listed in
 * `assignments` ("Name=Value" items, comma text; #13 and #10 stand for line breaks) and shows it:
 * displayMode 1 modal, 2 as a window of its own, anything else as a maximised MDI child.
 * Returns the form (a QWidget*); NULL for an unknown class, after a modal form was closed, or
 * when the form could not be shown or started (the module then shows the error).
 * `reserved` and `reservedText` are ignored.
 */
void* DllLoadForm(const QzHostApplication* application, int reserved, const char* reservedText,
                  const char* formClassName, const char* assignments, int displayMode);

/*
 * The parameters the form class accepts, as comma text of "Name" and "Name=Value1,Value2"
 * lines. Frees the text *parameters points to (free) and sets it to NULL, then, for a registered
 * class, to a new malloc'ed text that the host frees. Returns 1 for a registered class, else 0.
 */
int DllFormClassParams(const char* formClassName, char** parameters);

/* Gives the module back its own state before the host unloads it. */
void DLLFinalize(void);

#ifdef __cplusplus
}
#endif

#endif
