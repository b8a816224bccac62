#pragma once
class QApplication;
class QString;

// The one font and the few style rules every window shares. Layouts are in pixels from the original
// design, so the font is pinned: captions fit the same on every machine.
void ApplyApplicationLook(QApplication& app);

// Qt's own texts (message-box buttons, file and print dialogs) in `language`, a locale name such as "de";
// the system's language when empty. Returns whether a translation was found.
bool LoadQtTranslations(QApplication& app, const QString& language);
