<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CTrelvoWidget_Color_Palette</name>
    <message>
        <source>Custom colour...</source>
        <translation>Eigene Farbe...</translation>
    </message>
    <message>
        <source>Choose any colour in the colour dialog</source>
        <translation>Eine beliebige Farbe im Farbdialog wählen</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Pick a colour on the screen</source>
        <translation>Eine Farbe auf dem Bildschirm aufnehmen</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_GeometryValue</name>
    <message>
        <source>Radius:</source>
        <comment>pane,1,637</comment>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <comment>pane,1,636</comment>
        <translation>Durchmesser:</translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ListPicking</name>
    <message>
        <source>Delete</source>
        <comment>mess,0,1798</comment>
        <translation>Löschen</translation>
    </message>
</context>
</TS>
