import java.io.IOException;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Member;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * Checks the compiled stand-ins for Android's classes against Android's
 * published API list (api/current.txt): every public or protected member a
 * stand-in declares is declared by the same class there, with the same
 * parameter, return and field types and the same static-ness, and each
 * stand-in's superclass is one of the real class's ancestors.
 * Usage: java ApiCheck.java CURRENT_TXT CLASSES_DIR
 * Prints one line per fault and exits 1 if there is any.
 */
public class ApiCheck {
    private static final Pattern PACKAGE = Pattern.compile("^package ([\\w.]+) \\{");
    private static final Pattern CLASS =
            Pattern.compile("^  (?:[\\w@]+ )*(?:class|interface|enum|@interface) ([\\w.]+)(?: extends ([\\w.]+))?.*\\{");
    private static final Pattern MEMBER = Pattern.compile("^    (ctor|method|field|enum_constant) (.*);");

    /** A class of the list: its superclass and the normalised signatures of its members. */
    private static final class ApiClass {
        String superclass = "Object";
        final Set<String> members = new HashSet<>();
    }

    public static void main(String[] args) throws Exception {
        Map<String, ApiClass> api = readApi(Path.of(args[0]));
        Path classes = Path.of(args[1]);
        List<String> faults = new ArrayList<>();
        int checked = 0;
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes.toUri().toURL()})) {
            for (String name : standInClasses(classes)) {
                Class<?> c = loader.loadClass(name);
                String apiName = c.getName().replace('$', '.');
                ApiClass real = api.get(apiName);
                if (real == null) {
                    faults.add(apiName + ": no such class in the API list");
                    continue;
                }
                Class<?> sup = c.getSuperclass();
                if (sup != null && !ancestors(api, apiName).contains(type(sup.getName()))) {
                    faults.add(apiName + ": " + sup.getName() + " is not one of its superclasses");
                }
                List<Member> members = new ArrayList<>();
                members.addAll(List.of(c.getDeclaredConstructors()));
                members.addAll(List.of(c.getDeclaredMethods()));
                members.addAll(List.of(c.getDeclaredFields()));
                for (Member m : members) {
                    int mod = m.getModifiers();
                    if (!(Modifier.isPublic(mod) || Modifier.isProtected(mod)) || m.isSynthetic()) {
                        continue;
                    }
                    String signature = signature(m);
                    checked++;
                    if (!real.members.contains(signature)) {
                        faults.add(apiName + ": no member " + signature + " in the API list");
                    }
                }
            }
        }
        faults.forEach(f -> System.out.println("api check: " + f));
        if (!faults.isEmpty()) {
            System.exit(1);
        }
        System.out.println("api check: " + checked + " stand-in members found in the API list");
    }

    private static List<String> standInClasses(Path dir) throws IOException {
        try (Stream<Path> files = Files.walk(dir)) {
            return files.map(p -> dir.relativize(p).toString())
                    .filter(p -> p.startsWith("android/") && p.endsWith(".class"))
                    .map(p -> p.substring(0, p.length() - ".class".length()).replace('/', '.'))
                    .sorted()
                    .collect(Collectors.toList());
        }
    }

    private static Set<String> ancestors(Map<String, ApiClass> api, String name) {
        Set<String> result = new HashSet<>();
        result.add("Object");
        for (ApiClass c = api.get(name); c != null && result.add(c.superclass); c = api.get(c.superclass)) {
        }
        return result;
    }

    private static Map<String, ApiClass> readApi(Path file) throws IOException {
        Map<String, ApiClass> api = new HashMap<>();
        String pkg = "";
        ApiClass current = null;
        String currentName = "";
        for (String line : Files.readAllLines(file)) {
            line = line.replaceAll("@[\\w.]+(\\([^)]*\\))? ", "");
            Matcher m;
            if ((m = PACKAGE.matcher(line)).find()) {
                pkg = m.group(1);
            } else if ((m = CLASS.matcher(line)).find()) {
                current = new ApiClass();
                currentName = pkg + "." + m.group(1);
                if (m.group(2) != null) {
                    current.superclass = type(m.group(2));
                }
                api.put(currentName, current);
            } else if (current != null && (m = MEMBER.matcher(line)).find()) {
                current.members.add(apiSignature(m.group(1), m.group(2), currentName));
            }
        }
        return api;
    }

    /** "static? NAME(TYPES) RETURN", as it reads from a line of the list. */
    private static String apiSignature(String kind, String rest, String className) {
        rest = rest.replaceAll(" throws .*", "").replaceAll(" = .*", "");
        String erased = rest;
        for (String before = null; !erased.equals(before);) {
            before = erased;
            erased = erased.replaceAll("<[^<>]*>", "");
        }
        boolean isStatic = erased.matches("(.* )?static .*");
        String decl = erased.replaceAll("^((public|protected|static|final|abstract|synchronized|native|default|"
                + "transient|volatile|deprecated) )*", "");
        if (kind.equals("ctor")) {
            String simple = className.substring(className.lastIndexOf('.', className.lastIndexOf('.') - 1) + 1);
            Matcher m = Pattern.compile("([\\w.]+)\\((.*)\\)").matcher(decl);
            if (!m.find()) {
                return decl;
            }
            return "ctor " + m.group(1) + "(" + types(m.group(2)) + ")";
        }
        if (kind.equals("field") || kind.equals("enum_constant")) {
            String[] parts = decl.trim().split(" ");
            return (isStatic ? "static " : "") + "field " + parts[parts.length - 1] + " " + type(parts[0]);
        }
        Matcher m = Pattern.compile("([\\w.\\[\\]]+) (\\w+)\\((.*)\\)").matcher(decl);
        if (!m.find()) {
            return decl;
        }
        return (isStatic ? "static " : "") + m.group(2) + "(" + types(m.group(3)) + ") " + type(m.group(1));
    }

    /** The same from a stand-in's member. */
    private static String signature(Member m) {
        boolean isStatic = Modifier.isStatic(m.getModifiers());
        if (m instanceof Constructor) {
            Class<?> c = m.getDeclaringClass();
            String simple = c.getName().substring(c.getPackageName().length() + 1).replace('$', '.');
            return "ctor " + simple + "(" + types(((Constructor<?>) m).getParameterTypes()) + ")";
        }
        if (m instanceof Field) {
            return (isStatic ? "static " : "") + "field " + m.getName() + " " + type(((Field) m).getType().getTypeName());
        }
        Method method = (Method) m;
        return (isStatic ? "static " : "") + m.getName() + "(" + types(method.getParameterTypes()) + ") "
                + type(method.getReturnType().getTypeName());
    }

    private static String types(Class<?>[] params) {
        return Stream.of(params).map(p -> type(p.getTypeName())).collect(Collectors.joining(","));
    }

    private static String types(String list) {
        if (list.isBlank()) {
            return "";
        }
        return Stream.of(list.split(",")).map(t -> type(t.trim().split(" ")[0])).collect(Collectors.joining(","));
    }

    /** One spelling of a type on both sides: no java.lang., varargs as arrays, nested classes with dots. */
    private static String type(String t) {
        return t.replace("java.lang.", "").replace("...", "[]").replace('$', '.');
    }
}
