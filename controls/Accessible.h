#pragma once
// What a screen reader learns of the picture controls (through Qt's accessibility, AT-SPI on Linux): a hover
// image is a button named by its accessible name; a picture is a graphic that says what it shows, or, with
// no name (a window background), is decorative and kept out of what is read.
class CComponentOwner;
class CIniFile;
class QString;

// Registers the controls' accessibility with Qt; safe to call any number of times.
void InstallAccessibleControls();

// Names from the settings file for controls that have no caption to be read (picture buttons, pictures):
// key "<control>_AccessibleName" of `section`. Only the components of `owner` given a name in code are looked
// up; that name is the default. A list inside a group box is named after the box.
void ApplyAccessibleNames(const CComponentOwner& owner, const QString& section, CIniFile& reader);
