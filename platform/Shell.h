#pragma once
// The desktop shell: opening documents, folders and web addresses, and asking whether any program opens a
// file type. Tests install their own CShell to answer without a desktop.
#include <QString>

class CShell {
public:
    virtual ~CShell() = default;
    // Opens a document, web address or program with its default handler. True when it was handed over.
    virtual bool Open(const QString& target);
    // Shows a folder in the file manager.
    virtual bool Explore(const QString& folder);
    // Whether the desktop names a default program for the file's type.
    virtual bool HasAssociatedProgram(const QString& file);
    // Starts a program detached; its failure is only reported, never waited for.
    virtual bool StartDetached(const QString& program, const QStringList& arguments);
};

CShell& Shell();
// Tests only: replaces the shell (nullptr restores the desktop's); the caller keeps ownership.
void SetShellForTests(CShell* shell);
