#!/usr/bin/python3
"""Reads a saved message back with Python's email package and prints it as JSON."""
import base64, email, email.policy, json, sys

msg = email.message_from_bytes(open(sys.argv[1], "rb").read(), policy=email.policy.default)
out = {"from": str(msg["From"]), "to": str(msg["To"]), "subject": str(msg["Subject"]),
       "date": str(msg["Date"]), "message_id": str(msg["Message-ID"]),
       "content_type": msg.get_content_type(), "parts": []}
for part in msg.iter_parts():
    raw = part.get_payload(decode=True) or b""
    out["parts"].append({"content_type": part.get_content_type(), "charset": part.get_content_charset(),
                         "filename": part.get_filename(), "disposition": part.get_content_disposition(),
                         "data": base64.b64encode(raw).decode()})
print(json.dumps(out))
