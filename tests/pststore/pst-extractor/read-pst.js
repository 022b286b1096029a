// Prints what the npm package pst-extractor reads from a PST file, one JSON object per line:
// {"folder": path, "subject", "body", "recipients": [{"name", "email"}],
//  "attachments": [{"name", "size", "sha256", "embedded", "objectSize", "rowSize"}]} per item
// (objectSize and rowSize: the attachment size its object and its attachment table row give), and
// {"folder": path, "count": n} per folder. Usage: node read-pst.js MODULE_DIR FILE.pst
'use strict';
const path = require('path');
const crypto = require('crypto');
const { PSTFile } = require(path.join(process.argv[2], 'pst-extractor'));

function attachmentOf(item, i) {
    const attachment = item.getAttachment(i);
    const row = item.attachmentTable.getItems()[i].get(0x0e20);
    const out = { name: attachment.longFilename || attachment.filename, embedded: attachment.attachMethod === 5,
                  objectSize: attachment.size, rowSize: row ? row.entryValueReference : null };
    const stream = out.embedded ? null : attachment.fileInputStream;
    if (stream) {
        const buffer = Buffer.alloc(Number(stream.length));
        stream.readCompletely(buffer);
        out.size = buffer.length;
        out.sha256 = crypto.createHash('sha256').update(buffer).digest('hex');
    }
    return out;
}

function walk(folder, folderPath) {
    let count = 0;
    if (folder.contentCount > 0) {
        for (let item = folder.getNextChild(); item != null; item = folder.getNextChild()) {
            const recipients = [];
            for (let i = 0; i < (item.numberOfRecipients || 0); i++) {
                const r = item.getRecipient(i);
                if (r) recipients.push({ name: r.displayName, email: r.emailAddress || r.smtpAddress });
            }
            const attachments = [];
            for (let i = 0; i < (item.numberOfAttachments || 0); i++) attachments.push(attachmentOf(item, i));
            console.log(JSON.stringify({ folder: folderPath, subject: item.subject, body: item.body, recipients, attachments }));
            count++;
        }
    }
    console.log(JSON.stringify({ folder: folderPath, count }));
    if (folder.hasSubfolders) {
        for (const child of folder.getSubFolders()) walk(child, folderPath ? folderPath + '/' + child.displayName : child.displayName);
    }
}

const pst = new PSTFile(process.argv[3]);
walk(pst.getRootFolder(), '');
