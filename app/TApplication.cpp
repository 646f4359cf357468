// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TApplication.h"

#include "ApplicationStyle.h"
#include "ApplicationTitle.h"
#include "DeferredTranslator.h"
#include "LayoutFonts.h"
#include "MessageBoxes.h"
#include "NativePath.h"
#include "Pictures.h"
#include "ShowCommand.h"
#include "StandardMessageBox.h"
#include "TForm.h"
#include "TaskbarEntry.h"
#include "ToolkitStart.h"

#include <QIcon>
#include <QLibraryInfo>

#include <algorithm>
#include <exception>

TApplication *Application = nullptr;

static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(ToolkitStart::beginWith(argc, argv), ToolkitStart::arguments())
    , m_messageBoxes(std::make_unique<MessageBoxes>())
{
    ToolkitStart::finish();
    Application = this;
    // The program file's name as the player sees it, every byte of its
    // folder's name kept (Qt's applicationFilePath loses a folder whose
    // name is not UTF-8, and the whole path with it).
    m_title = applicationTitleFromPath(shownPath(programFilePath()));
    // Only closing the main window ends the program.
    setQuitOnLastWindowClosed(false);
    initPictures();
    // Qt's own texts (the edit boxes' context menus, for one) in Polish
    // whatever the locale, read when the first is needed; without the file
    // they stay as Qt has them.
    if (auto *translator = DeferredTranslator::forFile(QStringLiteral("qtbase_pl"),
                                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath), this))
        installTranslator(translator);
    setStyle(makeApplicationStyle());
    // Message boxes, menus and edit boxes while they are made: the windows'
    // font, so that no other font is loaded for them. After the style:
    // setting a style fills in the system theme's fonts for some kinds of
    // widgets again (on Windows its message box, menu and item view fonts),
    // which would take the place of this one for them; this drops them.
    setFont(windowFont());
    // The icon's pixels are ours to decode: a QIcon made from a file name
    // would load every image plugin to find out its format.
    const QPixmap icon = loadPicture(QStringLiteral(":/pictures/zarn.ico")).pixmap;
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    // Ties the windows to the installed desktop entry (arpa.home.zarn.desktop).
    setDesktopFileName(QStringLiteral("arpa.home.zarn"));
    // The program's taskbar entry, as the window system gives it.
    m_entry = TaskbarEntry::forThisSystem(m_title, windowIcon());
    connect(m_entry.get(), &TaskbarEntry::minimizeRequested, this, &TApplication::Minimize);
    connect(m_entry.get(), &TaskbarEntry::restoreRequested, this, &TApplication::Restore);
    connect(m_entry.get(), &TaskbarEntry::activated, this, &TApplication::activateLastActiveForm);
    connect(m_entry.get(), &TaskbarEntry::closeRequested, this, [this] {
        if (m_mainForm)
            m_mainForm->Close();
    });
    connect(m_entry.get(), &TaskbarEntry::mainWindowMinimizedAlone, this, [this] {
        if (!m_mainForm || !m_mainForm->isMinimized())
            return;
        m_mainForm->Show();
        Minimize();
    });
}

TApplication::~TApplication()
{
    DestroyForms();
    m_entry.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::adoptForm(TForm *form, std::function<void()> clearReference)
{
    m_forms.push_back(form);
    m_clearReferences.push_back(std::move(clearReference));
    if (!m_mainForm) {
        m_mainForm = form;
        // The program's entry on a taskbar: the application title where the
        // window system shows an icon name.
        form->setWindowIconText(m_title);
    }
}

WId TApplication::Handle() const
{
    return m_entry->handle();
}

bool TApplication::isProgramMinimizeCommand(const QByteArray &eventType, const void *message) const
{
    return m_entry->isMinimizeCommand(eventType, message);
}

bool TApplication::programMinimized() const
{
    return m_entry->isProgramMinimized();
}

QWidgetList TApplication::formWidgets() const
{
    return {m_forms.begin(), m_forms.end()};
}

int TApplication::Run(int showCommand)
{
    ShowMainForm(showCommand);
    return exec();
}

void TApplication::ShowMainForm(int showCommand)
{
    if (m_mainForm) {
        switch (startStateForShowCommand(showCommand)) {
        case StartState::Minimized:
            m_entry->showMinimizedAtStart(m_mainForm);
            break;
        case StartState::Maximized:
            m_mainForm->setWindowState(Qt::WindowMaximized);
            m_mainForm->Show();
            break;
        case StartState::Normal:
            m_mainForm->Show();
            break;
        }
    }
}

void TApplication::Terminate()
{
    m_terminated = true;
    // Posted, not immediate: the windows stay as they are until the loop
    // takes the request.
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::DestroyForms()
{
    while (!m_forms.empty()) {
        TForm *form = m_forms.back();
        m_forms.pop_back();
        m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), form),
                                m_activationOrder.end());
        delete form;
        m_clearReferences.back()();
        m_clearReferences.pop_back();
    }
    m_mainForm = nullptr;
    m_activeBeforeMinimized = nullptr;
    m_entry->reset();
    m_terminated = false;
}

void TApplication::ShowMessage(const QString &text)
{
    showMessageBox(QMessageBox::NoIcon, text);
}

void TApplication::ShowError(const QString &text)
{
    showMessageBox(QMessageBox::Critical, text);
}

void TApplication::showMessageBox(int icon, const QString &text)
{
    QPointer<QWidget> previous = activeWindow();
    // On the screen of the window it is opened from.
    StandardMessageBox box(QMessageBox::Icon(icon), m_title, text,
                           previous ? previous->screen() : QGuiApplication::primaryScreen());
    // No taskbar entry of its own where the entry can say so.
    m_entry->messageBoxShowing(&box);
    m_messageBoxes->exec(box);
    if (previous && previous->isVisible())
        previous->activateWindow();
}

std::unique_ptr<MessageBoxes> TApplication::setMessageBoxes(std::unique_ptr<MessageBoxes> boxes)
{
    std::swap(boxes, m_messageBoxes);
    if (!m_messageBoxes)
        m_messageBoxes = std::make_unique<MessageBoxes>();
    return boxes;
}

void TApplication::formShowing(TForm *form)
{
    m_entry->windowShowing(form, form == m_mainForm);
}

void TApplication::formActivated(TForm *form)
{
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), form),
                            m_activationOrder.end());
    m_activationOrder.insert(m_activationOrder.begin(), form);
}

TForm *TApplication::nextFormToActivate(const TForm *hiding) const
{
    // Windows activated at some time, most recent first, stand for the
    // z-order; windows never activated lie below them in creation order.
    std::vector<TForm *> order = m_activationOrder;
    for (TForm *form : m_forms) {
        if (std::find(order.begin(), order.end(), form) == order.end())
            order.push_back(form);
    }
    for (TForm *form : order) {
        if (form != hiding && form->isVisible() && form->isEnabled() && !form->isMinimized())
            return form;
    }
    return nullptr;
}

void TApplication::Minimize()
{
    if (programMinimized())
        return;
    // Hiding the windows passes the activation from one to the next; the
    // one that had it gets it back.
    m_activeBeforeMinimized = qobject_cast<TForm *>(activeWindow());
    if (!m_activeBeforeMinimized)
        m_activeBeforeMinimized = nextFormToActivate(nullptr);
    m_entry->minimizeProgram(m_mainForm, formWidgets());
}

void TApplication::Restore()
{
    if (!programMinimized())
        return;
    TForm *active =
        m_activeBeforeMinimized && m_activeBeforeMinimized->isVisible() ? m_activeBeforeMinimized.data() : nullptr;
    m_activeBeforeMinimized = nullptr;
    m_entry->restoreProgram(active);
    // Started minimised (the main window's first showing), or minimised with
    // the main window (its coming back brings the rest).
    if (m_mainForm && (!m_mainForm->isVisible() || m_mainForm->isMinimized())) {
        m_mainForm->Show();
        return;
    }
    if (active)
        formActivated(active);
    activateLastActiveForm();
}

void TApplication::activateLastActiveForm()
{
    // The application window takes no activation of its own: it goes on to
    // the window that had it last.
    if (programMinimized())
        return;
    if (TForm *form = nextFormToActivate(nullptr)) {
        form->raise();
        form->activateWindow();
    }
}

void TApplication::mainFormMinimized()
{
    m_entry->mainWindowMinimized(m_mainForm, formWidgets());
}

void TApplication::mainFormRestored()
{
    m_entry->mainWindowRestored();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // An error that escapes a handler is reported and the loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("Nieznany błąd."));
    }
    return false;
}
