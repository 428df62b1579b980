#pragma once
// The automation server on the session bus: service "org.korvane.Quillon".
// Its object /org/korvane/Quillon makes DCF documents ("CreateDCF", the
// old "Quillon.DCF"), each served as /org/korvane/Quillon/DCF/<n> with the
// members of CDcfAutomation by their names: MemoryDCF (also a read-only
// property), ComputerRegisters, Load(path), Save(path), Validate, and the
// indexed GeneralParameters(name[, value]) and Registers(name[, value]),
// which read with one argument and write with two. Release closes the
// document. Failures are error replies "org.korvane.Quillon.Error" with
// the member's description.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <map>
#include <memory>

#include "dcfedit/core/DcfAutomation.h"

class CDocTemplate;
class CDcfDoc;

class CDcfAutomationServer : public QDBusVirtualObject {
    Q_OBJECT

public:
    static constexpr const char* kService = "org.korvane.Quillon";
    static constexpr const char* kPath = "/org/korvane/Quillon";
    static constexpr const char* kInterface = "org.korvane.Quillon.DCF";
    static constexpr const char* kError = "org.korvane.Quillon.Error";

    // Serves the template's DCF documents on the connection.
    CDcfAutomationServer(CDocTemplate& dcfTemplate, QDBusConnection connection);
    ~CDcfAutomationServer() override;

    // Registers the service name and the objects; false when the bus
    // refuses them.
    bool Start();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage CreateDcf(const QDBusMessage& message);
    QDBusMessage CallDocument(const QString& path, const QDBusMessage& message);
    // The object of a path, when its document is still open.
    CDcfAutomation* FindObject(const QString& path);

    CDocTemplate& m_template;
    QDBusConnection m_connection;
    std::map<QString, std::unique_ptr<CDcfAutomation>> m_objects;
    int m_nextObject = 1;
};
