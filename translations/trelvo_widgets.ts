<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>CColorSwatchGrid</name>
    <message>
        <source>Colour palette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ColorButton</name>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_Color_Action</name>
    <message>
        <source>Colour palette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <source>Colour palette</source>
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
    <message>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_ListPickingProfile</name>
    <message>
        <source>Add profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrelvoWidget_OpenGL</name>
    <message>
        <source>3D view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow keys turn, Shift+arrow keys turn finely, Ctrl+arrow keys move, + and - zoom, Home restores the view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrvColorNames</name>
    <message>
        <source>Grey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very pale magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pale magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very dark magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grey %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No colour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
