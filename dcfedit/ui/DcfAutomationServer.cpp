/*
 * Offers DCF documents on D-Bus through one virtual object that receives the calls for its whole
 * path tree. A call on the root path creates a document and answers with a new object path; a call
 * on another path is matched to its automation object and turned into a method call, a read or a
 * write. The objects refer to documents that the user may close meanwhile, so each lookup first
 * asks the template whether the document still exists. Start has to succeed before calls can
 * arrive.
 */
#include "dcfedit/ui/DcfAutomationServer.h"

#include "platform/qt/QorHeader.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include "app/core/DocTemplate.h"
#include "dcfedit/core/DcfDoc.h"

namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";

const char* const kRootXml =
    "  <interface name=\"org.korvane.Quillon.Application\">\n"
    "    <method name=\"CreateDCF\"><arg type=\"o\" direction=\"out\"/></method>\n"
    "  </interface>\n";

// This text is only what introspection reports; the calls are dispatched in CallDocument, so a
// change to the members has to be made in both places. The indexed properties are listed twice,
// once for reading and once for writing.
const char* const kDocumentXml =
    "  <interface name=\"org.korvane.Quillon.DCF\">\n"
    "    <property name=\"MemoryDCF\" type=\"s\" access=\"read\"/>\n"
    "    <method name=\"MemoryDCF\"><arg type=\"s\" direction=\"out\"/></method>\n"
    "    <method name=\"ComputerRegisters\"/>\n"
    "    <method name=\"Load\"><arg name=\"path\" type=\"s\" direction=\"in\"/></method>\n"
    "    <method name=\"Save\"><arg name=\"path\" type=\"s\" direction=\"in\"/></method>\n"
    "    <method name=\"Validate\"/>\n"
    "    <method name=\"GeneralParameters\"><arg name=\"member\" type=\"s\" direction=\"in\"/>"
    "<arg type=\"i\" direction=\"out\"/></method>\n"
    "    <method name=\"GeneralParameters\"><arg name=\"member\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"value\" type=\"i\" direction=\"in\"/></method>\n"
    "    <method name=\"Registers\"><arg name=\"register\" type=\"s\" direction=\"in\"/>"
    "<arg type=\"i\" direction=\"out\"/></method>\n"
    "    <method name=\"Registers\"><arg name=\"register\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"value\" type=\"i\" direction=\"in\"/></method>\n"
    "    <method name=\"Release\"/>\n"
    "  </interface>\n";

std::vector<AutomationValue> Arguments(const QVariantList& list)
{
    std::vector<AutomationValue> arguments;
    for (const QVariant& value : list) {
        // A Properties Set call wraps its value in a variant, which is opened here so that both
        // call styles give the same plain value.
        const QVariant plain = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
        if (plain.typeId() == QMetaType::QString) arguments.emplace_back(plain.toString().toStdString());
        else if (plain.typeId() == QMetaType::Int) arguments.emplace_back(static_cast<int32_t>(plain.toInt()));
        else arguments.emplace_back(std::monostate());
    }
    return arguments;
}

QDBusMessage Reply(const QDBusMessage& message, const AutomationResult& result)
{
    // A failed result becomes a D-Bus error with its text; a result holding neither text nor
    // number gives an empty reply, as for a method without a return value.
    if (!result.ok) return message.createErrorReply(CDcfAutomationServer::kError, QString::fromStdString(result.error));
    if (auto* text = std::get_if<std::string>(&result.value)) return message.createReply(QString::fromStdString(*text));
    if (auto* number = std::get_if<int32_t>(&result.value)) return message.createReply(*number);
    return message.createReply();
}

}  // namespace

CDcfAutomationServer::CDcfAutomationServer(CDocTemplate& dcfTemplate, QDBusConnection connection)
    : m_template(dcfTemplate), m_connection(std::move(connection))
{
}

CDcfAutomationServer::~CDcfAutomationServer()
{
    m_connection.unregisterObject(kPath, QDBusConnection::UnregisterTree);
}

bool CDcfAutomationServer::Start()
{
    if (!m_connection.isConnected()) return false;
    // The object is registered before the service name, so a client that sees the name already
    // finds the object. SubPath also brings the calls for the document paths below kPath here.
    if (!m_connection.registerVirtualObject(kPath, this, QDBusConnection::SubPath)) return false;
    return m_connection.registerService(kService);
}

QString CDcfAutomationServer::introspect(const QString& path) const
{
    // The path is not looked up: any path other than the root gets the document description, even
    // if no object has it.
    return QString::fromLatin1(path == kPath ? kRootXml : kDocumentXml);
}

bool CDcfAutomationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false leaves the message to Qt, which answers introspection by way of
    // introspect().
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() == kIntrospectable) return false;
    const QString path = message.path();
    const QDBusMessage reply = path == kPath ? CreateDcf(message) : CallDocument(path, message);
    // Returning true tells Qt that the message is handled, so the reply, errors included, has to
    // be sent here.
    connection.send(reply);
    return true;
}

QDBusMessage CDcfAutomationServer::CreateDcf(const QDBusMessage& message)
{
    if (message.member() != "CreateDCF") return message.createErrorReply(QDBusError::UnknownMethod, message.member());
    // The cast gives null both when no document was made and when the template made one of another
    // class.
    auto* document = dynamic_cast<CDcfDoc*>(m_template.NewDocumentFile(false));
    if (!document) return message.createErrorReply(kError, QStringLiteral("The DCF document could not be made."));
    // The counter goes up with each document, so the path of a released document is not handed out
    // again.
    const QString path = QStringLiteral("%1/DCF/%2").arg(kPath).arg(m_nextObject++);
    m_objects[path] = std::make_unique<CDcfAutomation>(*document);
    return message.createReply(QVariant::fromValue(QDBusObjectPath(path)));
}

CDcfAutomation* CDcfAutomationServer::FindObject(const QString& path)
{
    auto found = m_objects.find(path);
    // Only the document's address is used for this test. Callers must get their object here before
    // they touch the document, which may be gone; the stale entry is then erased and the client
    // receives UnknownObject.
    if (found == m_objects.end()) return nullptr;
    // A document the user closed takes its object with it.
    if (m_template.HasDocument(&found->second->GetDocument())) return found->second.get();
    m_objects.erase(found);
    return nullptr;
}

QDBusMessage CDcfAutomationServer::CallDocument(const QString& path, const QDBusMessage& message)
{
    CDcfAutomation* object = FindObject(path);
    if (!object) return message.createErrorReply(QDBusError::UnknownObject, path);
    const std::string member = message.member().toStdString();
    std::vector<AutomationValue> arguments = Arguments(message.arguments());
    if (message.interface() == kProperties) {
        // Get or Set (interface, property[, value]): the property is the member.
        const bool set = member == "Set";
        // The property name is the second argument; the first, the interface name, is not
        // examined. Any member other than Set is handled as a read.
        if (arguments.size() < 2 || !std::get_if<std::string>(&arguments[1]))
            return message.createErrorReply(QDBusError::InvalidArgs, message.member());
        const int32_t id = CDcfAutomation::GetIdOfName(std::get<std::string>(arguments[1]));
        // What remains is the value for a Set and normally nothing for a Get, the same form that
        // Invoke gets from a direct call.
        arguments.erase(arguments.begin(), arguments.begin() + 2);
        const AutomationResult result = object->Invoke(id, set ? AutomationCall::Put : AutomationCall::Get, arguments);
        if (!result.ok || set) return Reply(message, result);
        // The Properties interface returns its value inside a variant, so the plain reply is built
        // first and its single value is wrapped.
        return message.createReply(QVariant::fromValue(QDBusVariant(Reply(message, result).arguments().value(0))));
    }
    if (member == "Release") {
        // The document is fetched before the erase because that destroys the automation object.
        // The entry goes before the document closes, so no object is left referring to a closed
        // document.
        CDcfDoc& document = object->GetDocument();
        m_objects.erase(path);
        document.OnCloseDocument();
        return message.createReply();
    }
    const int32_t id = CDcfAutomation::GetIdOfName(member);
    // An id of 0 stands for a name that the automation object does not know.
    if (id == 0) return message.createErrorReply(QDBusError::UnknownMethod, message.member());
    // The memory DCF and the indexed properties read as methods; two
    // arguments write an indexed property.
    const bool property = id == CDcfAutomation::DISPID_MEMORY_DCF || id == CDcfAutomation::DISPID_GENERAL_PARAMETERS ||
                          id == CDcfAutomation::DISPID_REGISTERS;
    // GeneralParameters with a member name alone is a Get; with a name and 5 it is a Put, and both
    // arguments are passed on.
    const AutomationCall call =
        !property ? AutomationCall::Method : arguments.size() == 2 ? AutomationCall::Put : AutomationCall::Get;
    return Reply(message, object->Invoke(id, call, arguments));
}
