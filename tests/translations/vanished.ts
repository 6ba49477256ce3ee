<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>Messages</name>
    <message>
        <source>Guten Tag</source>
        <translation type="vanished">Good day</translation>
    </message>
</context>
</TS>
