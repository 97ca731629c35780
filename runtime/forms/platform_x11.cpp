// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows are X11's: no session bus started where there is none, a message box whose
// window another program destroys closed, and the requests that Qt's AT-SPI bridge mishandles
// checked before it sees them.
#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace runtime::platform {

namespace {
// The text of a property of the X display's root window, or nothing.
QByteArray rootWindowProperty(const char *name) {
  QByteArray value;
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  if (!xcb_connection_has_error(connection)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(qstrlen(name)), name), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
      constexpr uint32_t Longs = 1024; // 4 KiB: more than any bus address
      xcb_get_property_reply_t *property = xcb_get_property_reply(
          connection, xcb_get_property(connection, false, root, atom->atom, XCB_ATOM_STRING, 0, Longs), nullptr);
      if (property)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(property)),
                           xcb_get_property_value_length(property));
      std::free(property);
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return value;
}

// Any client may destroy any window, and the X server tells the window's own client (Qt's windows
// select structure notifications); Qt 6.4's X11 platform drops the notice, and a modal box's
// caller waited for good. The notice is read here before Qt sees it, and the shown dialog whose
// window it was is closed as by its escape button (tst_handlers'
// destroyedMessageBoxCountsAsClosed).
class DestroyedDialogFilter : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t")
      return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    constexpr std::uint8_t SentByClient = 0x80;
    if ((event->response_type & ~SentByClient) != XCB_DESTROY_NOTIFY)
      return false;
    const xcb_window_t window = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *dialog = qobject_cast<QDialog *>(widget);
          dialog && dialog->isVisible() && dialog->internalWinId() && xcb_window_t(dialog->internalWinId()) == window)
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
  }
};

// Qt's AT-SPI bridge (6.4, and the same code in 6.8 and 6.11) does harm with some requests before
// or around what it asks of the accessible text, so that no accessible interface can prevent it:
// - every method reads the arguments it expects without counting them: a call with fewer reads
//   past the list (InsertText without its arguments ends the program), and the properties' Get,
//   Set and GetAll read two or three, GetAll's own form having one; an object is served even the
//   interfaces it does not have (EditableText on a button, with its reads);
// - Text.GetRangeExtents unions characterRect(i) for every i up to the end given: INT_MAX as the
//   end overflows the counter and never returns, and any large end costs one call per offset;
// - EditableText.InsertText resizes the text to the length given without filling it: INT_MAX
//   asks for 4 GB (std::bad_alloc ends the program), a length past the text's inserts whatever
//   memory held;
// - EditableText.CopyText and CutText put the span's text on the clipboard even where the span
//   is out of range (the user's clipboard replaced by nothing), and CutText does so even where
//   the box refuses to delete (a modal message box open);
// - Text.GetBoundedRanges is never answered (the type of its empty answer is not registered with
//   QtDBus), and the reader waits for its time-out;
// - Text.GetCharacterAtOffset answers, in 6.4 only, the first byte of the character's UTF-8 (for
//   "²" -62, not 178).
// The bridge serves every object as one virtual object at this path on its connection named
// "a11y". Once it has registered it, that object is taken off the path and this one put in its
// place: it answers those requests checked and hands everything else to the bridge unchanged. A
// copy of a call with other arguments keeps the call's sender and serial, so the bridge's reply
// to it still reaches the reader. The bridge registers its object once, the first time it is
// active, and connecting again by the same name gives the same connection: the guard stays.
const QString BridgePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString TextInterface = QStringLiteral("org.a11y.atspi.Text");
const QString EditableTextInterface = QStringLiteral("org.a11y.atspi.EditableText");

// One range of GetBoundedRanges' answer, as AT-SPI sends it: (start, end, text, data).
struct TextRange {
  int start = 0;
  int end = 0;
  QString text;
  QDBusVariant data;
};
QDBusArgument &operator<<(QDBusArgument &argument, const TextRange &range) {
  argument.beginStructure();
  argument << range.start << range.end << range.text << range.data;
  argument.endStructure();
  return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, TextRange &range) {
  argument.beginStructure();
  argument >> range.start >> range.end >> range.text >> range.data;
  argument.endStructure();
  return argument;
}

class BridgeGuard : public QDBusVirtualObject {
public:
  explicit BridgeGuard(QDBusVirtualObject *bridge) : QDBusVirtualObject(bridge), bridge_(*bridge) {
    qDBusRegisterMetaType<TextRange>();
    qDBusRegisterMetaType<QList<TextRange>>();
  }

  QString introspect(const QString &path) const override { return bridge_.introspect(path); }

  bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
    const qsizetype needed = argumentsRead(message);
    if (needed == NotDeclared)
      return connection.send(message.createErrorReply(QDBusError::UnknownInterface, message.interface()));
    if (message.arguments().size() < needed) {
      if (message.interface() == PropertiesInterface)
        return false; // answered by QtDBus's own properties, as a property the bridge does not know
      return connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Too few arguments")));
    }
    const QString verb = message.member();
    const bool read = message.interface() == TextInterface;
    const bool bounded = read && verb == u"GetBoundedRanges";
    const bool measured = read && verb == u"GetRangeExtents";
    const bool character = read && verb == u"GetCharacterAtOffset";
    const bool edited = message.interface() == EditableTextInterface &&
                        (verb == u"InsertText" || verb == u"CopyText" || verb == u"CutText");
    QAccessibleInterface *accessible =
        bounded || measured || character || edited ? accessibleAt(message.path()) : nullptr;
    QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
      return bridge_.handleMessage(message, connection);
    if (bounded) // what the bridge means to answer: no range
      return connection.send(message.createReply(QVariant::fromValue(QList<TextRange>())));
    QVariantList arguments = message.arguments();
    const int count = text->characterCount();
    if (character) {
      int start = 0, end = 0;
      const QString found = text->textAtOffset(arguments[0].toInt(), QAccessible::CharBoundary, &start, &end);
      return connection.send(message.createReply(int(found.toUcs4().value(0)))); // 0: no character there
    }
    if (verb == u"InsertText") {
      arguments[2] = std::clamp(arguments[2].toInt(), 0, int(arguments[1].toString().size()));
    } else {
      const int start = arguments[0].toInt();
      const int end = arguments[1].toInt() == -1 ? count : arguments[1].toInt(); // -1: the end
      if (measured) {
        arguments[0] = std::clamp(start, 0, count); // at most one call per character
        arguments[1] = std::clamp(end, 0, count);
      } else if (start < 0 || end > count || start >= end) {
        return answerAsDone(message, connection); // nothing to copy or cut: the clipboard kept
      } else if (QAccessibleEditableTextInterface *edit = accessible->editableTextInterface();
                 verb == u"CutText" && edit) {
        const QString taken = text->text(start, end);
        edit->deleteText(start, end);
        if (text->characterCount() != count) // cut, not refused
          QGuiApplication::clipboard()->setText(taken);
        return answerAsDone(message, connection);
      }
    }
    QDBusMessage checked = message;
    checked.setArguments(arguments);
    return bridge_.handleMessage(checked, connection);
  }

private:
  // The object a path of the bridge names ("/org/a11y/atspi/accessible/ID"), if any.
  static QAccessibleInterface *accessibleAt(const QString &path) {
    bool isId = false;
    const QAccessible::Id id = QStringView(path).sliced(BridgePath.size()).mid(1).toUInt(&isId);
    return isId ? QAccessible::accessibleInterface(id) : nullptr;
  }
  // The bridge's answer to these calls, whatever the text did.
  static bool answerAsDone(const QDBusMessage &message, const QDBusConnection &connection) {
    return connection.send(message.createReply(true));
  }
  // How many arguments the bridge reads for a call: for the properties' methods two (the
  // interface and the property's name) or, to set one, three; for an AT-SPI interface the "in"
  // arguments it declares of the method, read from its introspection once per method, or
  // NotDeclared where the object has not the interface (the bridge would still read them).
  static constexpr qsizetype NotDeclared = -1;
  qsizetype argumentsRead(const QDBusMessage &message) const {
    if (message.interface() == PropertiesInterface)
      return message.member() == u"Set" ? 3 : 2;
    if (!message.interface().startsWith(u"org.a11y.atspi."))
      return 0; // introspection and the like, as sent
    const QString declaration = bridge_.introspect(message.path());
    if (!declaration.contains(u"<interface name=\""_s + message.interface() + u'"'))
      return NotDeclared;
    const QString method = message.interface() + u'.' + message.member();
    if (const auto known = declared_.constFind(method); known != declared_.cend())
      return *known;
    declared_.insert(method, 0); // unless declared below: a method it does not declare, as sent
    QXmlStreamReader xml(u"<node>"_s + declaration + u"</node>"_s);
    QString interface, reading;
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"method") {
        reading.clear();
      } else if (xml.isStartElement() && xml.name() == u"interface") {
        interface = xml.attributes().value("name"_L1).toString();
      } else if (xml.isStartElement() && xml.name() == u"method") {
        reading = interface + u'.' + xml.attributes().value("name"_L1).toString();
        declared_[reading] = 0;
      } else if (xml.isStartElement() && xml.name() == u"arg" && !reading.isEmpty() &&
                 xml.attributes().value("direction"_L1) != u"out") {
        ++declared_[reading];
      }
    }
    return declared_.value(method);
  }

  QDBusVirtualObject &bridge_;
  mutable QHash<QString, qsizetype> declared_; // interface.method: the arguments read
};

// Puts the guard in place of the bridge's object, once the bridge has registered it.
void guardBridge() {
  QDBusConnection bus(QStringLiteral("a11y"));
  auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(BridgePath));
  if (!bridge || dynamic_cast<BridgeGuard *>(bridge))
    return; // no bridge on the bus, or guarded already
  bus.unregisterObject(BridgePath);
  auto *guard = new BridgeGuard(bridge); // the bridge's child: gone with it
  if (!bus.registerVirtualObject(BridgePath, guard, QDBusConnection::SubPath)) {
    delete guard;
    bus.registerVirtualObject(BridgePath, bridge, QDBusConnection::SubPath);
    qWarning("The accessibility bridge could not be guarded: its faulty requests reach it");
  }
}

// The bridge registers its object right after it tells that accessibility is active (from the
// event loop, once the accessibility bus has answered): the guard is put in place just after.
class BridgeActivation : public QAccessible::ActivationObserver {
public:
  void accessibilityActiveChanged(bool active) override {
    if (active)
      QMetaObject::invokeMethod(qApp, &guardBridge, Qt::QueuedConnection);
  }
};
} // namespace

// Where there is no session bus, keeps libdbus from starting one: asked for the session bus, it
// runs dbus-launch, whose dbus-daemon outlives the program, only for the toolkit to look for the
// accessibility bus there. The accessibility bus that a desktop publishes on the X display (for
// programs without a session bus, such as those run as root) is handed to the toolkit directly.
void prepareProcess() {
  // Where libdbus finds a session bus without starting one: its address, or the user's bus socket.
  const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
      (!runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"))))
    return;
  if (!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
    if (const QByteArray address = rootWindowProperty("AT_SPI_BUS"); !address.isEmpty())
      qputenv("AT_SPI_BUS_ADDRESS", address);
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // an address libdbus cannot connect to, and starts nothing for
}

void adaptApplication(QApplication &application) {
  static DestroyedDialogFilter filter; // for the application's whole life
  application.installNativeEventFilter(&filter);
  static BridgeActivation activation;
  QAccessible::installActivationObserver(&activation);
}

QStringList translationFolders() { return {}; } // the system's Qt keeps them where it says

} // namespace runtime::platform
