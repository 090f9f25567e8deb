#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <utility>

// A pull reader of an XML document, for the collection files the import reads: it hands out the
// elements with their attributes and the text between them, with character references and the
// entities of the document's own DTD expanded; the XML declaration, comments, processing
// instructions and the DTD are passed over. It refuses what is not well-formed XML as far as
// reading the elements needs: tags that do not match, markup that is written wrong, an unknown
// entity, a character XML does not allow, text that does not decode, an end in the middle.
// Namespaces are not resolved: an element's name is its local part, "tc:entry" is "entry".
//
// The whole document is decoded once (UTF-8, UTF-16 by its byte-order mark, or the encoding its
// declaration names); names and most texts are views into it.
class XmlReader
{
public:
    enum TokenType { NoToken, StartElement, EndElement, Characters, EndDocument, Invalid };

    // The entity references of one document expand into at most this many characters in all
    // (each reference counts at least one), so that no file can exhaust the memory.
    explicit XmlReader(const QByteArray &document, qint64 mostEntityText);

    TokenType readNext();
    // After the end of the document or an error.
    bool atEnd() const { return m_token == EndDocument || m_token == Invalid; }

    // The local name of the element started or ended.
    QStringView name() const { return m_name; }
    // The value of the current start element's attribute of that (qualified) name.
    QString attribute(QLatin1StringView name) const;
    // The text of a Characters token.
    QStringView text() const { return m_text; }
    // The line of the reading position, from 1.
    qint64 lineNumber() const;

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    // Ends the reading with an error of the caller's.
    void raiseError(const QString &message);
    // Whether the reading ended because the entities would expand beyond their limit.
    bool tooMuchEntityText() const { return m_tooMuchEntityText; }

private:
    TokenType fail(const QString &message);
    TokenType failSyntax();
    bool decode(const QByteArray &document);
    void readDtd();
    bool readEntityDeclaration();
    TokenType readMarkup();
    TokenType readStartTag();
    TokenType readEndTag();
    TokenType readText();
    bool readName(QStringView *name);
    bool readAttributeValue(QChar quote, QString *value);
    bool isAttributeTwice(QStringView name);
    bool readReference(QString *into);
    bool expandEntity(QStringView name, QString *into, int level);
    bool skipPast(QLatin1StringView end);
    void skipBlanks();
    bool atBlank() const;
    bool at(QLatin1StringView text) const;
    bool take(QChar c);
    bool countEntityText(qsizetype characters);

    QString m_document;
    const QChar *m_begin = nullptr;
    const QChar *m_pos = nullptr;
    const QChar *m_end = nullptr;
    TokenType m_token = NoToken;
    QStringView m_name;
    QStringView m_text;
    QString m_textBuffer;
    QList<std::pair<QStringView, QString>> m_attributes;
    QSet<QStringView> m_attributeNames; // of a start tag of many attributes
    QList<QStringView> m_open;          // qualified names of the open elements
    bool m_emptyElement = false;
    bool m_rootSeen = false;
    QHash<QString, QString> m_entities;
    qint64 m_mostEntityText = 0;
    qint64 m_entityText = 0;
    bool m_tooMuchEntityText = false;
    QString m_error;
    mutable const QChar *m_linesCountedTo = nullptr;
    mutable qint64 m_line = 1;
    bool m_lineFeedsOnly = true;
};
