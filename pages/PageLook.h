#pragma once
// How a finished page or window looks, checked the same way everywhere: captions fit their controls at the
// program's font, controls stay inside their parent and no two controls overlap. Page tests fail on a
// finding; the settings checker reports them against the lines of the product's file.
#include <QList>
#include <QString>

class CComponentOwner;
class QWidget;

struct CLookFinding {
    enum Kind { CutCaption, OutsideParent, Overlap };
    Kind What;
    QWidget* Control;
    QWidget* Other; // the control overlapped, for Overlap
    QString Text;
};

// Shown controls only; the background picture is exempt.
QList<CLookFinding> LookFindings(const CComponentOwner& owner);
// Whether `control`'s caption fits it (labels by height too, word-wrapped ones by their wrapped height).
bool CaptionFits(const QWidget* control);
