<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>CTrelvoWidget_Color_Palette</name>
    <message>
        <source>Custom colour...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose any colour in the colour dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick a colour on the screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_GeometryValue</name>
    <message>
        <source>Radius:</source>
        <comment>pane,1,637</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diameter:</source>
        <comment>pane,1,636</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius or diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show diameter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_InterpSpinBox</name>
    <message>
        <source>Not a number, an expression or a fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square root of a negative number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arc sine or arc cosine of a value outside -1 to 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tangent of an odd multiple of 90 degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too long or too deeply nested to evaluate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logarithm of zero or a negative number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: unknown name or character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: unbalanced parentheses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: a function name must be followed by &quot;(&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: the memories are M0 to M9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: IIF is written IIF(condition?then?else)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error: an operator is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text cannot be evaluated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ListPicking</name>
    <message>
        <source>Delete</source>
        <comment>mess,0,1798</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
