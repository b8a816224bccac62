/*
 * Builds the borderless launcher window at fixed pixel places, then lets the settings file set
 * texts, layout and screen-reader names, while the shared resource form supplies the pictures. The
 * guide button opens and closes a two-entry sub-menu by sliding the buttons below it. The
 * user-guide entry and its installer timer are handed to CUserGuideEntry, and the quick-guide and
 * registration links resolve through LinkTarget. The setup button runs the wizard modally with the
 * launcher hidden. Wizard and UDP messages that reach this window are forwarded to the wizard
 * form.
 */
#include "launcher/TFormAutorun.h"

#include "controls/Accessible.h"
#include "controls/KeyboardOrder.h"
#include "controls/TImage.h"
#include "controls/TTrifaceBtn.h"
#include "controls/TVelaImage.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "core/UserGuideEntry.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/TimerFactory.h"
#include "wizard/FormMain.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

TFormAutorun* FormAutorun = nullptr;

namespace {
// How far the buttons below the guide button move down while its sub-menu is open.
const int kSubMenuHeight = 38;

void SetFaces(TTrifaceBtn* button, const TResImage* normal, const TResImage* highlighted) {
    button->SetFace(normal->Picture());
    button->SetFaceOver(highlighted->Picture());
    button->SetFaceDown(highlighted->Picture());
    button->SetAutoShape(true);
}

// The hover image shows its normal and highlighted pictures from two picture controls of its own.
void SetEntryPictures(TVelaImage* entry, const TResImage* normal, const TResImage* highlighted) {
    // Index 0 holds the normal picture and index 1 the highlighted one; the holders are hidden
    // children of the entry and only serve as picture sources.
    for (int index : {0, 1}) {
        auto* holder = new TImage(entry);
        holder->hide();
        holder->SetPicture((index == 0 ? normal : highlighted)->Picture());
        entry->SetImage(index, holder);
    }
    entry->SetImageIndex(0);
}

void MoveDown(QWidget* control, int dy) {
    control->move(control->x(), control->y() + dy);
}

// "http://...", "mailto:...": two letters or more before the colon, so a drive letter is not a scheme.
bool HasScheme(const QString& link) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(link).hasMatch();
}
} // namespace

QString LinkTarget(const QString& setting) {
    // A link with a scheme passes through untouched.
    if (HasScheme(setting))
        return setting;
    const QString path = CIniFile::LocalPath(setting);
    // An absolute path is used in the form LocalPath gives; otherwise the setting as written is
    // resolved against the program folder.
    return QDir::isAbsolutePath(path) ? path : g_Var.ProgramRelative(setting);
}

namespace {
// A folder opens in the file manager, anything else with its default program. False when it is not there or
// the desktop does not take it.
bool OpenLink(const QString& setting) {
    const QString target = LinkTarget(setting);
    // A link with a scheme has no file to test, so it goes straight to the desktop.
    if (HasScheme(target))
        return Shell().Open(target);
    const QFileInfo file(target);
    // The file's existence is tested first, so a missing file is reported here instead of being
    // handed to the desktop.
    if (!file.exists())
        return false;
    return file.isDir() ? Shell().Explore(target) : Shell().Open(target);
}
} // namespace

TFormAutorun::TFormAutorun(QWidget* parent) : QWidget(parent) {
    setObjectName("FormAutorun");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(551, 407);
    ImgBG = Own(new TImage(this), "ImgBG", QRect(0, 0, 551, 407));
    new CWindowDragger(ImgBG); // the borderless window is dragged by its background
    BtnSetupWizard = AddImageButton("BtnSetupWizard", QRect(335, 89, 193, 39));
    BtnUG = AddImageButton("BtnUG", QRect(335, 134, 193, 39));
    // The two guide entries sit in the gap below BtnUG and start hidden; BtnUGClick opens that
    // gap.
    BtnUG_UG = AddGuideEntry("BtnUG_UG", QRect(336, 172, 190, 18));
    BtnUG_QIG = AddGuideEntry("BtnUG_QIG", QRect(336, 190, 190, 21));
    BtnProductReg = AddImageButton("BtnProductReg", QRect(335, 219, 193, 39));
    BtnExit = AddImageButton("BtnExit", QRect(335, 264, 193, 39));
    // Handed to CUserGuideEntry, which starts and stops it; its timeout reaches Tick through
    // TimerInstAcrobatTimer.
    TimerInstAcrobat = Own(CTimerFactory::Create(this, 10000, false), "TimerInstAcrobat");
    m_UserGuide = new CUserGuideEntry(this, TimerInstAcrobat);

    connect(BtnSetupWizard, &QAbstractButton::clicked, this, &TFormAutorun::BtnSetupWizardClick);
    connect(BtnUG, &QAbstractButton::clicked, this, &TFormAutorun::BtnUGClick);
    connect(BtnUG_UG, &TVelaImage::Click, this, &TFormAutorun::BtnUG_UGClick);
    connect(BtnUG_QIG, &TVelaImage::Click, this, &TFormAutorun::BtnUG_QIGClick);
    connect(BtnProductReg, &QAbstractButton::clicked, this, &TFormAutorun::BtnProductRegClick);
    connect(BtnExit, &QAbstractButton::clicked, this, &TFormAutorun::BtnExitClick);
    connect(TimerInstAcrobat, &QTimer::timeout, this, &TFormAutorun::TimerInstAcrobatTimer);
    // Runs last, once every control it fills in exists.
    FormCreate();
}

TTrifaceBtn* TFormAutorun::AddImageButton(const char* name, const QRect& place) {
    return Own(new TTrifaceBtn(this), name, place);
}

TVelaImage* TFormAutorun::AddGuideEntry(const char* name, const QRect& place) {
    auto* entry = Own(new TVelaImage(this), name, place);
    entry->SetImageSource(TVelaImage::SourceImages);
    entry->SetMouseOverEffect(true);
    entry->hide();
    return entry;
}

void TFormAutorun::FormCreate() {
    setWindowTitle(g_Var.AppTitle);
    // One lock covers all the reads of texts, layout and names, so a Reload cannot land in
    // between.
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, "FormAutorun", lock.Reader());
    // Without the resource form the controls get no pictures, but texts and layout are still
    // applied.
    if (FormRes) {
        ImgBG->SetPicture(FormRes->ImgBGAutorun->Picture());
        SetFaces(BtnSetupWizard, FormRes->ImgBtnSetupWizardN, FormRes->ImgBtnSetupWizardD);
        SetFaces(BtnUG, FormRes->ImgBtnUGN, FormRes->ImgBtnUGD);
        SetFaces(BtnProductReg, FormRes->ImgBtnProductRegN, FormRes->ImgBtnProductRegD);
        SetFaces(BtnExit, FormRes->ImgBtnExitN, FormRes->ImgBtnExitD);
        SetEntryPictures(BtnUG_UG, FormRes->ImgBtnUG_UGN, FormRes->ImgBtnUG_UGD);
        SetEntryPictures(BtnUG_QIG, FormRes->ImgBtnUG_QIGN, FormRes->ImgBtnUG_QIGD);
    }
    ApplyLayout(this, "FormAutorun", lock.Reader());
    NamePictureButtons(lock.Reader());
    CenterOnScreen(this);
    SetUpKeyboard(this);
}

// The picture buttons' captions are in their pictures; a screen reader reads these names instead.
void TFormAutorun::NamePictureButtons(CIniFile& reader) {
    const std::pair<QWidget*, const char*> names[] = {
        {BtnSetupWizard, "Setup Wizard"},        {BtnUG, "User Guide"},
        {BtnUG_UG, "Open the User Guide"},       {BtnUG_QIG, "Quick Installation Guide"},
        {BtnProductReg, "Product Registration"}, {BtnExit, "Exit"}};
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromLatin1(name));
    ApplyAccessibleNames(*this, "FormAutorun", reader);
}

void TFormAutorun::BtnSetupWizardClick() {
    // The wizard form is created on first use through the CreateWizard hook, if one is set; with
    // neither a form nor a hook, the click does nothing.
    if (!FormMain && CreateWizard)
        CreateWizard();
    if (!FormMain)
        return;
    hide();
    // exec returns when the wizard closes; a result of 1 closes the launcher too, and any other
    // result shows it again.
    if (FormMain->exec() == 1)
        close();
    else
        show();
}

void TFormAutorun::BtnUGClick() {
    // Each click flips the state, and the two lower buttons move +38 on opening and −38 on
    // closing, so their places always match the state.
    m_SubMenu = !m_SubMenu;
    const int dy = m_SubMenu ? kSubMenuHeight : -kSubMenuHeight;
    MoveDown(BtnProductReg, dy);
    MoveDown(BtnExit, dy);
    BtnUG_UG->setVisible(m_SubMenu);
    BtnUG_QIG->setVisible(m_SubMenu);
}

void TFormAutorun::BtnUG_UGClick() {
    m_UserGuide->Click();
}

void TFormAutorun::TimerInstAcrobatTimer() {
    m_UserGuide->Tick();
}

// The program may be started from any folder, so the links are the program folder's, not the current one's.
void TFormAutorun::BtnUG_QIGClick() {
    // The QIG key defaults to "QIG", which LinkTarget resolves against the program folder.
    if (!OpenLink(g_Var.Ini->ReadString("Product", "QIG", "QIG")))
        ShowLinkFailure("ER_FILE_QIG", "Unable to open the quick installation guide.");
}

void TFormAutorun::BtnProductRegClick() {
    const QString target = g_Var.Ini->ReadString("Product", "ProductReg", "");
    // An empty ProductReg setting makes the button do nothing, with no message.
    if (!target.isEmpty() && !OpenLink(target))
        ShowLinkFailure("ER_FILE_ProductReg", "Unable to open the product registration.");
}

void TFormAutorun::ShowLinkFailure(const char* key, const char* def) {
    MessageBox(this, g_Var.Message(key, def), g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
}

void TFormAutorun::BtnExitClick() {
    close();
}

void TFormAutorun::WndProc(CMessage& message) {
    // Relays UM_WIZARD and the whole range from UM_UDP_REPLY to UM_UDP_EVENT to the wizard form;
    // other messages are ignored here.
    const bool relayed =
        message.Msg == UM_WIZARD || (message.Msg >= UM_UDP_REPLY && message.Msg <= UM_UDP_EVENT);
    if (relayed)
        SendMessage(FormMain, message.Msg, message.WParam, message.LParam);
}

bool TFormAutorun::event(QEvent* e) {
    // Custom messages reach WndProc and then still go on to QWidget::event, so the default
    // handling runs either way.
    if (CMessage* message = AsMessage(e))
        WndProc(*message);
    return QWidget::event(e);
}
