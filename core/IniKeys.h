#pragma once
// The settings-file keys the program reads by name (all but the caption and layout keys, which follow the
// windows' components), with their built-in defaults. The settings template is written from this table and
// the checker knows the keys by it, so a key read anywhere must be listed here.
#include <QList>
#include <QString>
#include <utility>

struct CIniKey {
    CIniKey(QString section, QString key, QString def, QString comment, QString follows = {})
        : Section(std::move(section)), Key(std::move(key)), Default(std::move(def)),
          Comment(std::move(comment)), Follows(std::move(follows)) {}

    QString Section;
    QString Key;
    QString Default;
    QString Comment;
    // What the default follows when it is not a fixed text: another key (MsgTitle follows AppTitle) or the
    // machine ("(system locale)"). Such a key is written commented out, so the default keeps following.
    QString Follows;
    // Where the text is shown when a page is entered, for the fit checks: the page class and the control.
    QString Page;
    QString Control;
    // The value is read as a number (booleans too).
    bool Numeric = false;
};

const QList<CIniKey>& ProgramKeys();
